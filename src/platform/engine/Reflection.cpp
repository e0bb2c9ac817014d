/*
 * Turns listed fields into JSON and back. SaveVisitor and LoadVisitor receive the fields one at a
 * time, and each goes through its codec to the functions here, with nested records starting a
 * visitor of their own. References are left to the RefContext that is passed all the way down. A
 * failed load returns text saying what was expected, and each enclosing level puts its field name
 * or element number in front.
 */
#include "platform/engine/ReflectionJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/engine/GameObject.h"

void LoadVisitor::Visit(const char* name, const FieldIO& io) {
  // Noted before the early return, so a field listed after a failed one is still not reported by
  // UnknownKey.
  seen_.emplace_back(name);
  if (!ok()) return;
  auto it = source_.find(name);
  if (it == source_.end()) return;  // absent fields keep their class defaults
  std::string error;
  if (!io.Load(JsonIn{*it}, refs_, error)) {
    error_ = error;
    errorField_ = name;
  }
}

// Meaningful only after the Fields walk, since the names it accepts are those that Visit has
// collected plus the reserved ones.
std::string LoadVisitor::UnknownKey(std::initializer_list<const char*> reserved) const {
  if (!source_.is_object()) return {};
  for (auto it = source_.begin(); it != source_.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
    if (std::any_of(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; })) continue;
    return key;
  }
  return {};
}

namespace detail {

namespace {
// Whether a JSON number is within the finite range of T (a double read as a float may not be).
template <class T>
bool FitsFloat(const Json& j) {
  // Whole numbers need no check, as even the largest 64-bit one is far below a float's maximum. A
  // value such as 1e39 is a finite double but is refused for a float.
  if (!j.is_number_float()) return true;
  const double v = j.get<double>();
  return std::isfinite(v) && v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
         v <= static_cast<double>(std::numeric_limits<T>::max());
}
}  // namespace

std::string NumberText(double v) {
  // The longest text, a sign, ten digits, a point and an exponent such as e-308, fits well within
  // 32 characters.
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

void SaveSigned(JsonOut& out, long long v) { out.json = static_cast<std::int64_t>(v); }
void SaveUnsigned(JsonOut& out, unsigned long long v) { out.json = static_cast<std::uint64_t>(v); }

// Accepts only numbers held as integers, so 3.0 is notInteger. On failure out is not touched.
IntegerRead LoadSigned(const JsonIn& in, long long lo, long long hi, long long& out) {
  const Json& j = in.json;
  if (!j.is_number_integer()) return IntegerRead::notInteger;
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    // A negative hi is tested first because the cast would turn it into a huge limit. The lower
    // bound is not compared here; LoadInteger passes the type's minimum, which is below zero.
    if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return IntegerRead::outOfRange;
    out = static_cast<long long>(u);
    return IntegerRead::ok;
  }
  const auto v = j.get<std::int64_t>();
  if (v < lo || v > hi) return IntegerRead::outOfRange;
  out = v;
  return IntegerRead::ok;
}

IntegerRead LoadUnsigned(const JsonIn& in, unsigned long long hi, unsigned long long& out) {
  const Json& j = in.json;
  if (!j.is_number_integer()) return IntegerRead::notInteger;
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > hi) return IntegerRead::outOfRange;
    out = u;
    return IntegerRead::ok;
  }
  const auto v = j.get<std::int64_t>();
  // The sign is tested before the cast, which would turn -1 into the largest 64-bit value.
  if (v < 0 || static_cast<std::uint64_t>(v) > hi) return IntegerRead::outOfRange;
  out = static_cast<unsigned long long>(v);
  return IntegerRead::ok;
}

void SaveNumber(JsonOut& out, double v) { out.json = v; }

bool LoadNumber(const JsonIn& in, float& out) {
  if (!in.json.is_number() || !FitsFloat<float>(in.json)) return false;
  out = in.json.get<float>();
  return true;
}

bool LoadNumber(const JsonIn& in, double& out) {
  if (!in.json.is_number() || !FitsFloat<double>(in.json)) return false;
  out = in.json.get<double>();
  return true;
}

bool LoadFloats(const JsonIn& in, float* out, int n, std::string& error, const char* what) {
  const Json& v = in.json;
  if (!v.is_array() || static_cast<int>(v.size()) != n) {
    error = what;
    return false;
  }
  // All elements are checked before one is stored, so a bad last number leaves out as it was.
  for (int i = 0; i < n; ++i) {
    if (!v[static_cast<size_t>(i)].is_number() || !FitsFloat<float>(v[static_cast<size_t>(i)])) {
      error = what;
      return false;
    }
  }
  for (int i = 0; i < n; ++i) out[i] = v[static_cast<size_t>(i)].get<float>();
  return true;
}

void SaveFloats(JsonOut& out, const float* in, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(in[i]);
  out.json = std::move(a);
}

void SaveNull(JsonOut& out) { out.json = nullptr; }
bool IsNull(const JsonIn& in) { return in.json.is_null(); }

void SaveArray(JsonOut& out, std::size_t count, const void* context, ElementSave save) {
  Json a = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    Json element;
    JsonOut elementOut{element};
    save(context, i, elementOut);
    a.push_back(std::move(element));
  }
  out.json = std::move(a);
}

bool LoadArray(const JsonIn& in, void* context, void (*resize)(void* context, std::size_t count), ElementLoad load,
               std::string& error) {
  const Json& j = in.json;
  if (!j.is_array()) {
    error = "an array";
    return false;
  }
  // The list gets its full length first because load writes to its elements by index. A failure
  // part way leaves the earlier elements filled, which is why the vector codec loads into a
  // temporary list.
  resize(context, j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!load(context, i, JsonIn{j[i]}, error)) {
      // Messages grow from the inside out: a bad speed in the third record reads "element 2:
      // speed: a number".
      error = "element " + std::to_string(i) + ": " + error;
      return false;
    }
  }
  return true;
}

void SaveRecord(JsonOut& out, void* record, RecordFields fields, RefContext& refs) {
  SaveVisitor sv(refs);
  fields(record, sv);
  out.json = std::move(sv.result);
}

// Fields are written straight into the record, so after a failure it may hold a mix of new and old
// values.
bool LoadRecord(const JsonIn& in, void* record, RecordFields fields, RefContext& refs, std::string& error) {
  if (!in.json.is_object()) {
    error = "an object";
    return false;
  }
  LoadVisitor lv(in.json, refs);
  fields(record, lv);
  if (!lv.ok()) {
    error = lv.errorField() + ": " + lv.error();
    return false;
  }
  // A key that the record does not list is an error, so a misspelled name is reported instead of
  // quietly leaving the default in place.
  if (auto unknown = lv.UnknownKey({}); !unknown.empty()) {
    error = "no field named \"" + unknown + "\"";
    return false;
  }
  return true;
}

namespace {
// Tries the found object itself first. Otherwise a wanted GameObject is the one carrying the found
// component, and a wanted component is the first match on the found object, or on the object
// carrying the found component. Null means nothing matched.
Object* NarrowReference(Object* found, bool wantGameObject, bool (*isWanted)(Object*)) {
  if (!found) return nullptr;
  if (isWanted(found)) return found;
  if (wantGameObject) {
    if (auto* c = dynamic_cast<Component*>(found)) return c->gameObject();
    return nullptr;
  }
  GameObject* go = dynamic_cast<GameObject*>(found);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(found)) go = c->gameObject();
  }
  if (!go) return nullptr;
  for (const auto& c : go->components()) {
    if (isWanted(c.get())) return c.get();
  }
  return nullptr;
}
}  // namespace

void SaveReference(JsonOut& out, const Object* target, RefContext& refs) {
  out.json = target ? refs.Encode(target) : Json(nullptr);
}

bool LoadReference(const JsonIn& in, bool wantGameObject, bool (*isWanted)(Object*), Object*& out, RefContext& refs,
                   std::string& error) {
  out = nullptr;
  if (in.json.is_null()) return true;
  Object* found = nullptr;
  if (!refs.Decode(in.json, found, error)) return false;
  out = NarrowReference(found, wantGameObject, isWanted);
  // Null JSON has already returned as a success, so an empty result here is a failure to match.
  if (!out) {
    error = "a reference to an object with the wanted component";
    return false;
  }
  return true;
}

}  // namespace detail

void SaveVisitor::Visit(const char* name, const FieldIO& io) {
  // Indexing by name creates the entry, and a name listed twice keeps the later value.
  JsonOut out{result[name]};
  io.Save(out, refs_);
}

void FieldCodec<bool>::Save(const bool& v, JsonOut& out, RefContext&) { out.json = v; }
bool FieldCodec<bool>::Load(const JsonIn& in, bool& v, RefContext&, std::string& error) {
  if (!in.json.is_boolean()) {
    error = "true or false";
    return false;
  }
  v = in.json.get<bool>();
  return true;
}

void FieldCodec<std::string>::Save(const std::string& v, JsonOut& out, RefContext&) { out.json = v; }
bool FieldCodec<std::string>::Load(const JsonIn& in, std::string& v, RefContext&, std::string& error) {
  if (!in.json.is_string()) {
    error = "a string";
    return false;
  }
  v = in.json.get<std::string>();
  return true;
}

bool FieldCodec<Color>::Load(const JsonIn& in, Color& v, RefContext&, std::string& error) {
  const Json& j = in.json;
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length separates the two forms, since the six-digit pattern would also match the start
    // of an eight-digit colour. "#FF8000" gives 255, 128 and 0 with alpha left at 255, so v
    // becomes about (1, 0.502, 0, 1).
    const bool six = s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
    const bool eight = s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
    if (!six && !eight) {
      error = "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
      return false;
    }
    v = Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
    return true;
  }
  // Three numbers mean an opaque colour; they go through a local array because LoadFloats insists
  // on the exact count.
  if (j.is_array() && j.size() == 3) {
    float c[3];
    if (!detail::LoadFloats(in, c, 3, error, "a colour: [r, g, b] or [r, g, b, a]")) return false;
    v = Color(c[0], c[1], c[2], 1);
    return true;
  }
  // Writes through the address of r, which relies on r, g, b and a being consecutive floats.
  return detail::LoadFloats(in, &v.r, 4, error, "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
}

void FieldCodec<Quaternion>::Save(const Quaternion& v, JsonOut& out, RefContext&) {
  // The rotation is stored as angles, so one that is saved and loaded, as in an object copy, can
  // differ by rounding.
  const Vector3 e = v.EulerAngles();
  detail::SaveFloats(out, &e.x, 3);
}

bool FieldCodec<Quaternion>::Load(const JsonIn& in, Quaternion& v, RefContext&, std::string& error) {
  Vector3 e;
  if (!detail::LoadFloats(in, &e.x, 3, error, "Euler angles in degrees: [x, y, z]")) return false;
  // Reached only when all three angles were read, so a bad array leaves v unchanged.
  v = Quaternion::Euler(e);
  return true;
}
