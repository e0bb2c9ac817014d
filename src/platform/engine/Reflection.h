#pragma once
// Field reflection: each component lists its authored fields once, in
//
//     void Fields(FieldVisitor& v) override { v("speed", speed); v("target", target); }
//
// and the scene-file loader, the copier and the scene dump all walk that one list. Each
// field type has a `FieldCodec<T>` that turns it into JSON and back; new field types (value
// cells, sprites, clips) add a specialisation next to their own header.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

using Json = nlohmann::json;

class GameObject;
class Component;

// How references are written and read: scene files use paths, copies use instance ids.
class RefContext {
 public:
  virtual ~RefContext() = default;
  virtual Json Encode(const Object* target) = 0;
  // Returns false and fills `error` (what was expected) when the value resolves to nothing.
  virtual bool Decode(const Json& value, Object*& out, std::string& error) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // static Json Save(const T&, RefContext&); static bool Load(const Json&, T&, RefContext&, std::string& error)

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
    virtual Json Save(RefContext& refs) const = 0;
    virtual bool Load(const Json& value, RefContext& refs, std::string& error) const = 0;
  };
  virtual void Visit(const char* name, const FieldIO& io) = 0;

 private:
  template <class T>
  struct TypedIO final : FieldIO {
    T& field;
    explicit TypedIO(T& f) : field(f) {}
    Json Save(RefContext& refs) const override { return FieldCodec<T>::Save(field, refs); }
    bool Load(const Json& v, RefContext& refs, std::string& error) const override {
      return FieldCodec<T>::Load(v, field, refs, error);
    }
  };
  template <class T>
  struct RangedIO final : FieldIO {
    Ranged<T> ranged;
    explicit RangedIO(Ranged<T> r) : ranged(r) {}
    Json Save(RefContext& refs) const override { return FieldCodec<T>::Save(ranged.field, refs); }
    bool Load(const Json& v, RefContext& refs, std::string& error) const override {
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

// Writes every visited field into a JSON object.
class SaveVisitor final : public FieldVisitor {
 public:
  explicit SaveVisitor(RefContext& refs) : refs_(refs) {}
  Json result = Json::object();

 protected:
  void Visit(const char* name, const FieldIO& io) override { result[name] = io.Save(refs_); }

 private:
  RefContext& refs_;
};

// Reads fields from a JSON object. Keys that name no field are reported by `UnknownKey`.
class LoadVisitor final : public FieldVisitor {
 public:
  LoadVisitor(const Json& source, RefContext& refs) : source_(source), refs_(refs) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }       // what was expected
  const std::string& errorField() const { return errorField_; }
  // The first key of the source that no visited field consumed, or empty.
  std::string UnknownKey(std::initializer_list<const char*> reserved) const;

 protected:
  void Visit(const char* name, const FieldIO& io) override;

 private:
  const Json& source_;
  RefContext& refs_;
  std::vector<std::string> seen_;
  std::string error_, errorField_;
};

// ---- Codecs of the plain types ----------------------------------------------------------

namespace detail {
// Whether a JSON integer can be held by T without wrapping around.
template <class T>
bool FitsInteger(const Json& j) {
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  const auto v = j.get<std::int64_t>();
  if constexpr (std::is_signed_v<T>) {
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
  } else {
    return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
  }
}
// Whether a JSON number is within the finite range of T (a double read as a float may not be).
template <class T>
bool FitsFloat(const Json& j) {
  if (!j.is_number_float()) return true;
  const double v = j.get<double>();
  return std::isfinite(v) && v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
         v <= static_cast<double>(std::numeric_limits<T>::max());
}
bool LoadFloats(const Json& v, float* out, int n, std::string& error, const char* what);
Json SaveFloats(const float* in, int n);
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Json Save(const T& v, RefContext&) { return v; }
  static bool Load(const Json& j, T& v, RefContext&, std::string& error) {
    if (!j.is_number_integer()) {
      error = "an integer";
      return false;
    }
    if (!detail::FitsInteger<T>(j)) {
      error = "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
              std::to_string(std::numeric_limits<T>::max());
      return false;
    }
    v = j.get<T>();
    return true;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Json Save(const T& v, RefContext&) { return v; }
  static bool Load(const Json& j, T& v, RefContext&, std::string& error) {
    if (!j.is_number() || !detail::FitsFloat<T>(j)) {
      error = "a number";
      return false;
    }
    v = j.get<T>();
    return true;
  }
};

template <>
struct FieldCodec<bool> {
  static Json Save(const bool& v, RefContext&) { return v; }
  static bool Load(const Json& j, bool& v, RefContext&, std::string& error) {
    if (!j.is_boolean()) {
      error = "true or false";
      return false;
    }
    v = j.get<bool>();
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static Json Save(const std::string& v, RefContext&) { return v; }
  static bool Load(const Json& j, std::string& v, RefContext&, std::string& error) {
    if (!j.is_string()) {
      error = "a string";
      return false;
    }
    v = j.get<std::string>();
    return true;
  }
};

// Enumerations are stored as their integer values.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Json Save(const T& v, RefContext&) { return static_cast<long long>(v); }
  static bool Load(const Json& j, T& v, RefContext&, std::string& error) {
    if (!j.is_number_integer() || !detail::FitsInteger<std::underlying_type_t<T>>(j)) {
      error = "an integer (enumeration value)";
      return false;
    }
    v = static_cast<T>(j.get<long long>());
    return true;
  }
};

#define GLASSFUL_FLOAT_TUPLE_CODEC(Type, N, What)                                            \
  template <>                                                                                \
  struct FieldCodec<Type> {                                                                  \
    static Json Save(const Type& v, RefContext&) { return detail::SaveFloats(&v.x, N); }     \
    static bool Load(const Json& j, Type& v, RefContext&, std::string& error) {              \
      return detail::LoadFloats(j, &v.x, N, error, What);                                    \
    }                                                                                        \
  };
GLASSFUL_FLOAT_TUPLE_CODEC(Vector2, 2, "an array of 2 numbers")
GLASSFUL_FLOAT_TUPLE_CODEC(Vector3, 3, "an array of 3 numbers")
GLASSFUL_FLOAT_TUPLE_CODEC(Vector4, 4, "an array of 4 numbers")
#undef GLASSFUL_FLOAT_TUPLE_CODEC

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static Json Save(const Color& v, RefContext&) { return detail::SaveFloats(&v.r, 4); }
  static bool Load(const Json& j, Color& v, RefContext&, std::string& error);
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static Json Save(const Quaternion& v, RefContext&);
  static bool Load(const Json& j, Quaternion& v, RefContext&, std::string& error);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Json Save(const std::vector<T>& v, RefContext& refs) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Save(e, refs));
    return a;
  }
  static bool Load(const Json& j, std::vector<T>& v, RefContext& refs, std::string& error) {
    if (!j.is_array()) {
      error = "an array";
      return false;
    }
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<T>::Load(j[i], out[i], refs, error)) {
        error = "element " + std::to_string(i) + ": " + error;
        return false;
      }
    }
    v = std::move(out);
    return true;
  }
};

// Plain records that list their own fields: `void Fields(FieldVisitor&)`.
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); } && !std::is_base_of_v<Object, T>;

template <HasFields T>
struct FieldCodec<T> {
  static Json Save(const T& v, RefContext& refs) {
    SaveVisitor sv(refs);
    const_cast<T&>(v).Fields(sv);
    return sv.result;
  }
  static bool Load(const Json& j, T& v, RefContext& refs, std::string& error) {
    if (!j.is_object()) {
      error = "an object";
      return false;
    }
    LoadVisitor lv(j, refs);
    v.Fields(lv);
    if (!lv.ok()) {
      error = lv.errorField() + ": " + lv.error();
      return false;
    }
    if (auto unknown = lv.UnknownKey({}); !unknown.empty()) {
      error = "no field named \"" + unknown + "\"";
      return false;
    }
    return true;
  }
};

// Shared records (several lists may hold the same entry): stored as the record itself.
template <HasFields T>
struct FieldCodec<std::shared_ptr<T>> {
  static Json Save(const std::shared_ptr<T>& v, RefContext& refs) {
    return v ? FieldCodec<T>::Save(*v, refs) : Json(nullptr);
  }
  static bool Load(const Json& j, std::shared_ptr<T>& v, RefContext& refs, std::string& error) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    auto made = std::make_shared<T>();
    if (!FieldCodec<T>::Load(j, *made, refs, error)) return false;
    v = std::move(made);
    return true;
  }
};

// References to objects and components. A reference to a component may be written as the
// object that carries it; the first component of the wanted type is taken.
namespace detail {
Object* NarrowReference(Object* found, bool wantGameObject, bool (*isWanted)(Object*));
}

template <class T>
struct FieldCodec<Ref<T>> {
  static Json Save(const Ref<T>& v, RefContext& refs) { return v ? refs.Encode(v.Get()) : Json(nullptr); }
  static bool Load(const Json& j, Ref<T>& v, RefContext& refs, std::string& error) {
    if (j.is_null()) {
      v.Reset();
      return true;
    }
    Object* found = nullptr;
    if (!refs.Decode(j, found, error)) return false;
    Object* narrowed = detail::NarrowReference(found, std::is_same_v<T, GameObject>,
                                               [](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
    if (!narrowed) {
      error = "a reference to an object with the wanted component";
      return false;
    }
    v = Ref<T>(dynamic_cast<T*>(narrowed));
    return true;
  }
};
