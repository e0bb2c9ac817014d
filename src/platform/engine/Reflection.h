#pragma once
// Field reflection: each component lists its authored fields once, in
//
//     void Fields(FieldVisitor& v) override { v("speed", speed); v("target", target); }
//
// and the scene-file loader, the copier and the scene dump all walk that one list. Each
// field type has a `FieldCodec<T>` that writes it into a JSON value and reads it back; new
// field types (value cells, sprites, clips) add a specialisation next to their own header.
//
// This header is what a `Fields` body needs, and it keeps the JSON library out of the many
// files that only list fields: a codec sees JSON values only as `JsonIn` / `JsonOut`, declared
// here and defined in ReflectionJson.h. The templates below hand every JSON step to functions
// compiled once in Reflection.cpp; a codec of its own type declares its functions here and
// defines them in a source file that includes ReflectionJson.h.
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class GameObject;
class Component;
class FieldVisitor;

struct JsonIn;   // a value being read: `const Json& json`
struct JsonOut;  // a value being written: `Json& json`
class RefContext;  // how references are written and read (scene paths or copy ids)

template <class T, class Enable = void>
struct FieldCodec;  // static void Save(const T&, JsonOut&, RefContext&); static bool Load(const JsonIn&, T&, RefContext&, std::string& error)

// A number field whose authored values must lie in [min, max] (what the libraries behind it
// can take): `v("maxParticles", InRange(maxParticles, 0, 100000))`. A file with a value
// outside is refused with the field's path. Vectors are checked per component.
template <class T>
struct Ranged {
  T& field;
  T min, max;
};
template <class T>
Ranged<T> InRange(T& field, T min, T max) {
  return {field, min, max};
}

namespace detail {
template <class T>
bool WithinRange(const T& v, const T& lo, const T& hi) {
  if constexpr (std::is_arithmetic_v<T>) {
    return v >= lo && v <= hi;
  } else {
    return v.x >= lo.x && v.x <= hi.x && v.y >= lo.y && v.y <= hi.y;
  }
}
std::string NumberText(double v);  // "100000", "0.5", "1e+30"
template <class T>
std::string RangeText(const T& lo, const T& hi) {
  if constexpr (std::is_arithmetic_v<T>) {
    return NumberText(lo) + " to " + NumberText(hi);
  } else {
    return "[" + NumberText(lo.x) + ", " + NumberText(lo.y) + "] to [" + NumberText(hi.x) + ", " + NumberText(hi.y) + "]";
  }
}
}  // namespace detail

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void operator()(const char* name, T& field);
  template <class T>
  void operator()(const char* name, Ranged<T> ranged);

 protected:
  // A type-erased view of one field, alive for one call.
  struct FieldIO {
    virtual void Save(JsonOut& out, RefContext& refs) const = 0;
    virtual bool Load(const JsonIn& value, RefContext& refs, std::string& error) const = 0;
  };
  virtual void Visit(const char* name, const FieldIO& io) = 0;

 private:
  template <class T>
  struct TypedIO final : FieldIO {
    T& field;
    explicit TypedIO(T& f) : field(f) {}
    void Save(JsonOut& out, RefContext& refs) const override { FieldCodec<T>::Save(field, out, refs); }
    bool Load(const JsonIn& v, RefContext& refs, std::string& error) const override {
      return FieldCodec<T>::Load(v, field, refs, error);
    }
  };
  template <class T>
  struct RangedIO final : FieldIO {
    Ranged<T> ranged;
    explicit RangedIO(Ranged<T> r) : ranged(r) {}
    void Save(JsonOut& out, RefContext& refs) const override { FieldCodec<T>::Save(ranged.field, out, refs); }
    bool Load(const JsonIn& v, RefContext& refs, std::string& error) const override {
      T value = ranged.field;
      if (!FieldCodec<T>::Load(v, value, refs, error)) return false;
      if (!detail::WithinRange(value, ranged.min, ranged.max)) {
        error = "a value from " + detail::RangeText(ranged.min, ranged.max);
        return false;
      }
      ranged.field = value;
      return true;
    }
  };
};

template <class T>
void FieldVisitor::operator()(const char* name, T& field) {
  Visit(name, TypedIO<T>(field));
}

template <class T>
void FieldVisitor::operator()(const char* name, Ranged<T> ranged) {
  Visit(name, RangedIO<T>(ranged));
}

// ---- The JSON steps, compiled once (Reflection.cpp) ----------------------------------------

namespace detail {
enum class IntegerRead { ok, notInteger, outOfRange };
void SaveSigned(JsonOut& out, long long v);
void SaveUnsigned(JsonOut& out, unsigned long long v);
IntegerRead LoadSigned(const JsonIn& in, long long lo, long long hi, long long& out);
IntegerRead LoadUnsigned(const JsonIn& in, unsigned long long hi, unsigned long long& out);
template <class T>
IntegerRead LoadInteger(const JsonIn& in, T& out) {
  if constexpr (std::is_signed_v<T>) {
    long long v = 0;
    const IntegerRead r = LoadSigned(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v);
    if (r == IntegerRead::ok) out = static_cast<T>(v);
    return r;
  } else {
    unsigned long long v = 0;
    const IntegerRead r = LoadUnsigned(in, std::numeric_limits<T>::max(), v);
    if (r == IntegerRead::ok) out = static_cast<T>(v);
    return r;
  }
}
template <class T>
void SaveInteger(JsonOut& out, T v) {
  if constexpr (std::is_signed_v<T>) {
    SaveSigned(out, v);
  } else {
    SaveUnsigned(out, v);
  }
}

void SaveNumber(JsonOut& out, double v);
bool LoadNumber(const JsonIn& in, float& out);   // false unless a number within a float's range
bool LoadNumber(const JsonIn& in, double& out);  // false unless a finite number

bool LoadFloats(const JsonIn& in, float* out, int n, std::string& error, const char* what);
void SaveFloats(JsonOut& out, const float* in, int n);

void SaveNull(JsonOut& out);
bool IsNull(const JsonIn& in);

// Lists: each element through `save` / `load` with the caller's `context`.
using ElementSave = void (*)(const void* context, std::size_t index, JsonOut& element);
using ElementLoad = bool (*)(void* context, std::size_t index, const JsonIn& element, std::string& error);
void SaveArray(JsonOut& out, std::size_t count, const void* context, ElementSave save);
// Refuses anything but an array; `resize` gets its length before the elements are read.
bool LoadArray(const JsonIn& in, void* context, void (*resize)(void* context, std::size_t count), ElementLoad load,
               std::string& error);

// Records that list their own fields, through `fields(record, visitor)`.
using RecordFields = void (*)(void* record, FieldVisitor& visitor);
void SaveRecord(JsonOut& out, void* record, RecordFields fields, RefContext& refs);
bool LoadRecord(const JsonIn& in, void* record, RecordFields fields, RefContext& refs, std::string& error);

// References: null, or whatever `refs` writes for the target.
void SaveReference(JsonOut& out, const Object* target, RefContext& refs);
// Null reads as a null `out`. A reference to a component may be written as the object that
// carries it; the first component of the wanted type is taken.
bool LoadReference(const JsonIn& in, bool wantGameObject, bool (*isWanted)(Object*), Object*& out, RefContext& refs,
                   std::string& error);
}  // namespace detail

// ---- Codecs of the plain types ----------------------------------------------------------

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Save(const T& v, JsonOut& out, RefContext&) { detail::SaveInteger(out, v); }
  static bool Load(const JsonIn& j, T& v, RefContext&, std::string& error) {
    switch (detail::LoadInteger(j, v)) {
      case detail::IntegerRead::ok:
        return true;
      case detail::IntegerRead::notInteger:
        error = "an integer";
        return false;
      case detail::IntegerRead::outOfRange:
        break;
    }
    error = "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
            std::to_string(std::numeric_limits<T>::max());
    return false;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>, "number fields are float or double");
  static void Save(const T& v, JsonOut& out, RefContext&) { detail::SaveNumber(out, v); }
  static bool Load(const JsonIn& j, T& v, RefContext&, std::string& error) {
    if (!detail::LoadNumber(j, v)) {
      error = "a number";
      return false;
    }
    return true;
  }
};

template <>
struct FieldCodec<bool> {
  static void Save(const bool& v, JsonOut& out, RefContext&);
  static bool Load(const JsonIn& j, bool& v, RefContext&, std::string& error);
};

template <>
struct FieldCodec<std::string> {
  static void Save(const std::string& v, JsonOut& out, RefContext&);
  static bool Load(const JsonIn& j, std::string& v, RefContext&, std::string& error);
};

// Enumerations are stored as their integer values.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Save(const T& v, JsonOut& out, RefContext&) { detail::SaveSigned(out, static_cast<long long>(v)); }
  static bool Load(const JsonIn& j, T& v, RefContext&, std::string& error) {
    std::underlying_type_t<T> raw{};
    if (detail::LoadInteger(j, raw) != detail::IntegerRead::ok) {
      error = "an integer (enumeration value)";
      return false;
    }
    v = static_cast<T>(raw);
    return true;
  }
};

#define GLASSFUL_FLOAT_TUPLE_CODEC(Type, N, What)                                                      \
  template <>                                                                                          \
  struct FieldCodec<Type> {                                                                            \
    static void Save(const Type& v, JsonOut& out, RefContext&) { detail::SaveFloats(out, &v.x, N); }   \
    static bool Load(const JsonIn& j, Type& v, RefContext&, std::string& error) {                      \
      return detail::LoadFloats(j, &v.x, N, error, What);                                              \
    }                                                                                                  \
  };
GLASSFUL_FLOAT_TUPLE_CODEC(Vector2, 2, "an array of 2 numbers")
GLASSFUL_FLOAT_TUPLE_CODEC(Vector3, 3, "an array of 3 numbers")
GLASSFUL_FLOAT_TUPLE_CODEC(Vector4, 4, "an array of 4 numbers")
#undef GLASSFUL_FLOAT_TUPLE_CODEC

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static void Save(const Color& v, JsonOut& out, RefContext&) { detail::SaveFloats(out, &v.r, 4); }
  static bool Load(const JsonIn& j, Color& v, RefContext&, std::string& error);
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static void Save(const Quaternion& v, JsonOut& out, RefContext&);
  static bool Load(const JsonIn& j, Quaternion& v, RefContext&, std::string& error);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Save(const std::vector<T>& v, JsonOut& out, RefContext& refs) {
    struct Context {
      const std::vector<T>& list;
      RefContext& refs;
    } context{v, refs};
    detail::SaveArray(out, v.size(), &context, [](const void* c, std::size_t i, JsonOut& element) {
      const auto& ctx = *static_cast<const Context*>(c);
      FieldCodec<T>::Save(ctx.list[i], element, ctx.refs);
    });
  }
  static bool Load(const JsonIn& j, std::vector<T>& v, RefContext& refs, std::string& error) {
    struct Context {
      std::vector<T> list;
      RefContext& refs;
    } context{{}, refs};
    const bool ok = detail::LoadArray(
        j, &context, [](void* c, std::size_t n) { static_cast<Context*>(c)->list.resize(n); },
        [](void* c, std::size_t i, const JsonIn& element, std::string& e) {
          auto& ctx = *static_cast<Context*>(c);
          return FieldCodec<T>::Load(element, ctx.list[i], ctx.refs, e);
        },
        error);
    if (ok) v = std::move(context.list);
    return ok;
  }
};

// Plain records that list their own fields: `void Fields(FieldVisitor&)`.
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); } && !std::is_base_of_v<Object, T>;

template <HasFields T>
struct FieldCodec<T> {
  static void ListFields(void* record, FieldVisitor& visitor) { static_cast<T*>(record)->Fields(visitor); }
  static void Save(const T& v, JsonOut& out, RefContext& refs) {
    detail::SaveRecord(out, const_cast<T*>(&v), &ListFields, refs);
  }
  static bool Load(const JsonIn& j, T& v, RefContext& refs, std::string& error) {
    return detail::LoadRecord(j, &v, &ListFields, refs, error);
  }
};

// Shared records (several lists may hold the same entry): stored as the record itself.
template <HasFields T>
struct FieldCodec<std::shared_ptr<T>> {
  static void Save(const std::shared_ptr<T>& v, JsonOut& out, RefContext& refs) {
    if (v) {
      FieldCodec<T>::Save(*v, out, refs);
    } else {
      detail::SaveNull(out);
    }
  }
  static bool Load(const JsonIn& j, std::shared_ptr<T>& v, RefContext& refs, std::string& error) {
    if (detail::IsNull(j)) {
      v.reset();
      return true;
    }
    auto made = std::make_shared<T>();
    if (!FieldCodec<T>::Load(j, *made, refs, error)) return false;
    v = std::move(made);
    return true;
  }
};

// References to objects and components.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Save(const Ref<T>& v, JsonOut& out, RefContext& refs) {
    detail::SaveReference(out, v ? v.Get() : nullptr, refs);
  }
  static bool Load(const JsonIn& j, Ref<T>& v, RefContext& refs, std::string& error) {
    Object* found = nullptr;
    if (!detail::LoadReference(j, std::is_same_v<T, GameObject>, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
                               found, refs, error)) {
      return false;
    }
    if (found) {
      v = Ref<T>(dynamic_cast<T*>(found));
    } else {
      v.Reset();
    }
    return true;
  }
};
