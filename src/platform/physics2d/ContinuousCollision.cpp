#include "platform/physics2d/ContinuousCollision.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld.h"

namespace physics2d {

namespace {

ShapeExtent PolygonExtent(const b2PolygonShape& p) {
  ShapeExtent e;
  e.width = std::numeric_limits<float>::infinity();
  // The narrowest width of a convex polygon lies across one of its edges.
  for (int i = 0; i < p.m_count; ++i) {
    float across = 0;
    for (int j = 0; j < p.m_count; ++j) across = std::max(across, b2Dot(p.m_normals[i], p.m_vertices[i] - p.m_vertices[j]));
    e.width = std::min(e.width, across);
  }
  for (int j = 0; j < p.m_count; ++j) e.reach = std::max(e.reach, p.m_vertices[j].Length());
  e.width = p.m_count > 0 ? e.width + 2 * p.m_radius : 0;
  e.reach += p.m_radius;
  return e;
}

// Farthest reach of a chain or edge; they have no inside, so no width either.
ShapeExtent OutlineExtent(const b2Vec2* vertices, int count, float radius) {
  ShapeExtent e;
  for (int j = 0; j < count; ++j) e.reach = std::max(e.reach, vertices[j].Length());
  e.reach += radius;
  return e;
}

}  // namespace

ShapeExtent ExtentOf(const b2Shape& shape) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& c = static_cast<const b2CircleShape&>(shape);
      return {2 * c.m_radius, c.m_p.Length() + c.m_radius};
    }
    case b2Shape::e_polygon:
      return PolygonExtent(static_cast<const b2PolygonShape&>(shape));
    case b2Shape::e_edge: {
      const auto& edge = static_cast<const b2EdgeShape&>(shape);
      const b2Vec2 ends[2] = {edge.m_vertex1, edge.m_vertex2};
      return OutlineExtent(ends, 2, edge.m_radius);
    }
    case b2Shape::e_chain: {
      const auto& chain = static_cast<const b2ChainShape&>(shape);
      return OutlineExtent(chain.m_vertices, chain.m_count, chain.m_radius);
    }
    default:
      return {};
  }
}

}  // namespace physics2d

namespace physics2d::detail {

namespace {

// The sweep stops a body where its outline sinks this deep into what it meets (Box2D aims its
// time of impact three slops inside the skins): a step that moves nothing farther lands no
// deeper without it.
constexpr float kSweepDepth = 3 * b2_linearSlop;

// The farthest any point of `body`'s shape reaching `reach` from its origin can travel in
// the step, before contacts act on it.
float MoveInStep(const b2Body& body, float reach, float seconds, const b2Vec2& gravity) {
  const b2Vec2 v = body.GetLinearVelocity();
  const float gravityPull = body.GetType() == b2_dynamicBody ? std::fabs(body.GetGravityScale()) * gravity.Length() : 0;
  const float speed = v.Length() + seconds * gravityPull;
  const float arm = reach + body.GetLocalCenter().Length();
  return seconds * (speed + std::fabs(body.GetAngularVelocity()) * arm);
}

}  // namespace

bool StepNeedsContinuousCollision(float seconds) {
  if (Shared().pushedSinceStep) return true;
  const b2Vec2 gravity = World().GetGravity();
  float narrowest = std::numeric_limits<float>::infinity();
  float farthestMove = 0;
  for (const Collider2D* c : Colliders()) {
    const b2Fixture* f = c->fixture_;
    if (!f || f->IsSensor()) continue;
    narrowest = std::min(narrowest, c->extent_.width);
    const b2Body& body = *f->GetBody();
    if (body.GetType() == b2_staticBody || !body.IsAwake() || !body.IsEnabled()) continue;
    farthestMove = std::max(farthestMove, MoveInStep(body, c->extent_.reach, seconds, gravity));
  }
  // Half the narrowest shape keeps even a tiny one from being crossed. Written so that a NaN
  // move sweeps.
  return !(farthestMove <= std::min(kSweepDepth, 0.5f * narrowest));
}

}  // namespace physics2d::detail
