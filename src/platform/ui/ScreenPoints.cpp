/*
 * Converts points between the screen and a rectangle's local plane, passing through world space.
 * Inward, the screen point becomes a world ray along z, the inverse matrix carries it into local
 * space, and the answer is where it crosses local z = 0. Outward, a point on that plane is
 * transformed to world and its z is dropped.
 */
#include "platform/ui/ScreenPoints.h"

#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/ui/CanvasMapping.h"

namespace ScreenPoints {

bool ScreenPointToLocalPointInRectangle(const Transform* t, Vector2 screenPoint, Vector2& localPoint) {
  return t && ScreenPointToLocalPoint(t->worldToLocalMatrix(), screenPoint, localPoint);
}

bool ScreenPointToLocalPoint(const Matrix4x4& inv, Vector2 screenPoint, Vector2& localPoint) {
  const Vector2 w = CanvasScreen::ScreenToWorld(screenPoint);
  const Vector3 origin = inv.MultiplyPoint({w.x, w.y, 0});
  const Vector3 dir = inv.MultiplyVector({0, 0, 1});
  if (std::fabs(dir.z) < 1e-6f) {
    // Parallel to the view ray: only a flat (2D) transform has no z to solve for.
    if (std::fabs(origin.z) > 1e-4f && std::fabs(dir.x) + std::fabs(dir.y) > 1e-6f) return false;
    localPoint = origin.xy();
    return true;
  }
  // Steps along the ray until local z is 0: origin.z = 6 and dir.z = 2 give -3.
  const float along = -origin.z / dir.z;
  localPoint = Vector2{origin.x + dir.x * along, origin.y + dir.y * along};
  return true;
}

// A null rectangle or a plane seen edge-on counts as not containing the point.
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  Vector2 local;
  return rect && ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->rect().Contains(local);
}

Vector2 LocalPointToScreen(const Matrix4x4& localToWorld, Vector2 local) {
  return CanvasScreen::WorldToScreen(localToWorld.MultiplyPoint({local.x, local.y, 0}).xy());
}

void LocalRectToScreen(const Matrix4x4& m, const Rect& r, Vector2 out[4]) {
  out[0] = LocalPointToScreen(m, {r.x, r.y});
  out[1] = LocalPointToScreen(m, {r.x, r.y + r.height});
  out[2] = LocalPointToScreen(m, {r.x + r.width, r.y + r.height});
  out[3] = LocalPointToScreen(m, {r.x + r.width, r.y});
}

Vector2 CenterOnScreen(const RectTransform* rect) {
  if (!rect) return {};
  return LocalPointToScreen(rect->localToWorldMatrix(), rect->rect().Center());
}

}  // namespace ScreenPoints
