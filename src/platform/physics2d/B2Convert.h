#pragma once
// Conversions between the engine's vectors and Box2D's, and the 2D pose of a transform.
// World units are metres on both sides, so nothing is scaled.
#include <box2d/box2d.h>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace physics2d {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The pose a body takes from its transform: world x, y and the rotation about z in degrees.
struct Pose2D {
  Vector2 position;
  float angleDegrees = 0;
  bool operator==(const Pose2D&) const = default;
};

inline Pose2D PoseOf(const Transform& t) { return {t.position().xy(), t.rotation().EulerAngleZ()}; }

}  // namespace physics2d
