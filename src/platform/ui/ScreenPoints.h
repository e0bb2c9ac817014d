#pragma once
// Screen points and interface rectangles. The camera looks straight down the world's z axis
// (CanvasMapping.h), so a screen point is a ray along z; it meets a rectangle's plane at one
// local point, whatever the rectangle's rotation.
#include "platform/engine/Math.h"

class RectTransform;
class Transform;

namespace ScreenPoints {

// The point of `rect`'s local plane under `screenPoint` (pixels, top-left origin). False when
// the plane is seen edge-on.
bool ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screenPoint, Vector2& localPoint);
// The same with the rectangle's world-to-local matrix already at hand.
bool ScreenPointToLocalPoint(const Matrix4x4& worldToLocal, Vector2 screenPoint, Vector2& localPoint);
// True when the screen point lies over the rectangle (edges included).
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
// The four corners of `local` (a rectangle in the space of `localToWorld`) on the screen, in
// the drawing order bottom-left, top-left, top-right, bottom-right.
void LocalRectToScreen(const Matrix4x4& localToWorld, const Rect& local, Vector2 out[4]);
// One local point on the screen.
Vector2 LocalPointToScreen(const Matrix4x4& localToWorld, Vector2 local);
// The screen point at the centre of a rectangle.
Vector2 CenterOnScreen(const RectTransform* rect);

}  // namespace ScreenPoints
