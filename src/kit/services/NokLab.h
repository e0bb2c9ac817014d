#pragma once
// Small shared helpers of the kit: scene objects (find a child, clear children, spawn a
// copy), lists (random element, shuffle, first by sibling order), texts (split, extract a
// number, format a time), colours, angles, chance and the system language.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

class NokLab {
 public:
  // The first object named `name` among `trans` and all its descendants, active or not,
  // depth first with the object itself first; null when none matches.
  static GameObject* findChildObj(Transform* trans, const std::string& name);
  // Splits at a one-character separator; leading spaces of each piece are dropped.
  static std::vector<std::string> parseString(const std::string& sourceText, const std::string& separator);
  // Destroys every direct child of `trans` except `exceptObj`.
  static void destroyAllChild(Transform* trans, GameObject* exceptObj = nullptr);
  static std::string timeString(float time, int kol);
  static GameObject* spawnObj(GameObject* obj, Transform* parent, Vector3 pos, Vector3 scale, bool isLocal);
  static GameObject* spawnObj(GameObject* obj, Transform* parent);
  // The decimal number a text holds, as text ("size 1.25 mb" → "1.25").
  static std::string StringFloat(const std::string& source);
  static Color Alpha(Color col, float alpha) { return Color(col.r, col.g, col.b, alpha); }
  static float AngleForTwoPoint(Vector2 a, Vector2 b, float dopAngle);
  static bool Rbool(float v) { return Random::value() <= v; }
  static int FirstSubling(const std::vector<Transform*>& list);
  static bool IsRu();

  // Shuffles in place: each position swaps with a position drawn from the whole list.
  template <class T>
  static void mixList(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
      const int j = Random::Range(0, n);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  // A uniformly drawn element; the element type's empty value for an empty list.
  template <class T>
  static T randomElement(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
  }
};

namespace Nok {
class NokExt {
 public:
  static Vector2 xy(Vector3 v) { return {v.x, v.y}; }
};
}  // namespace Nok
