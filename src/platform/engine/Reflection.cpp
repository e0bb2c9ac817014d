/*
 * Moves field values between JSON and C++ types where no template is needed. LoadVisitor looks up
 * each visited name in its source object, hands the value to that field's codec and keeps the
 * first failure. It also remembers the visited names, so UnknownKey gives a meaningful answer only
 * after the fields have been visited.
 */
#include "platform/engine/Reflection.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/GameObject.h"

void LoadVisitor::Visit(const char* name, const FieldIO& io) {
  // Recorded even when an earlier field failed or the key is absent, so UnknownKey knows the whole
  // field list. A codec that returns false must also fill the error, because ok() only tests for
  // empty text.
  seen_.emplace_back(name);
  if (!ok()) return;
  auto it = source_.find(name);
  if (it == source_.end()) return;  // absent fields keep their class defaults
  std::string error;
  if (!io.Load(*it, refs_, error)) {
    error_ = error;
    errorField_ = name;
  }
}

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

std::string NumberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

bool LoadFloats(const Json& v, float* out, int n, std::string& error, const char* what) {
  if (!v.is_array() || static_cast<int>(v.size()) != n) {
    error = what;
    return false;
  }
  // All elements are checked before any is written, so a bad third number leaves the first two
  // outputs untouched.
  for (int i = 0; i < n; ++i) {
    if (!v[static_cast<size_t>(i)].is_number() || !FitsFloat<float>(v[static_cast<size_t>(i)])) {
      error = what;
      return false;
    }
  }
  for (int i = 0; i < n; ++i) out[i] = v[static_cast<size_t>(i)].get<float>();
  return true;
}

Json SaveFloats(const float* in, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(in[i]);
  return a;
}

// When an object is wanted, a component stands for the object that carries it. When a component is
// wanted, an object or a component of another type leads to the first match on that same object.
// Null means nothing fits.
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

}  // namespace detail

bool FieldCodec<Color>::Load(const Json& j, Color& v, RefContext&, std::string& error) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length tests are needed because %02x also accepts a single digit: "#12345" would scan as
    // 12, 34 and 5. "#FF8000" gives about (1, 0.502, 0), with alpha 1 from the default 255.
    const bool six = s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
    const bool eight = s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
    if (!six && !eight) {
      error = "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
      return false;
    }
    v = Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
    return true;
  }
  if (j.is_array() && j.size() == 3) {
    float c[3];
    if (!detail::LoadFloats(j, c, 3, error, "a colour: [r, g, b] or [r, g, b, a]")) return false;
    v = Color(c[0], c[1], c[2], 1);
    return true;
  }
  return detail::LoadFloats(j, &v.r, 4, error, "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
}

Json FieldCodec<Quaternion>::Save(const Quaternion& v, RefContext&) {
  const Vector3 e = v.EulerAngles();
  return detail::SaveFloats(&e.x, 3);
}

bool FieldCodec<Quaternion>::Load(const Json& j, Quaternion& v, RefContext&, std::string& error) {
  Vector3 e;
  if (!detail::LoadFloats(j, &e.x, 3, error, "Euler angles in degrees: [x, y, z]")) return false;
  v = Quaternion::Euler(e);
  return true;
}
