#pragma once
// The numbers of the glass: the tilt angle read from the accelerometer, where the liquid's
// surface goes for a tilt and a level, when the glass pours and how much. Pure functions, so
// the game screen and its tests share one definition.
//
// Angles are in degrees. W and H are the game canvas's width and height in canvas units; the
// level f is a fraction of H.
#include "platform/engine/Math.h"

namespace GlassMath {

// The tilt of the phone from upright, in (-180, 180]: 0 upright (0, -1), 90 for (-1, 0),
// -90 for (1, 0), 180 upside down (0, 1) and for (0, 0).
float TiltAngle(Vector2 accel);

// Where the surface's centre goes across the canvas for tilt `theta` and level `f`.
float TargetX(float theta, float f, float width);
// Where the surface's centre goes up the canvas for the tilt's size `a` (|theta|) and level `f`.
float TargetY(float a, float f, float height);
// The least tilt that pours: a fuller glass pours at a smaller tilt.
float PourThreshold(float f, float width, float height);
// The level one pouring step takes away at tilt `a`.
float PourAmount(float a);
// The surface's rotation about the screen axis for a tilt reading: 0 for (0, -1), 90 for (1, 0).
float SurfaceAngle(Vector2 accel);

// A rotation that turns the forward axis (0, 0, 1) along `forward`, keeping the world's up
// as near as it can. Identity for a zero vector.
Quaternion FacingRotation(Vector3 forward);

}  // namespace GlassMath
