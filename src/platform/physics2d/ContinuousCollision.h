#pragma once
// Box2D's continuous collision sweeps every moving body against the solid shapes near it, each
// step, so that a fast body cannot pass through a thin wall between two steps. It is costly and
// most steps have nothing fast in them: pieces resting in the glass move a hair's breadth a
// step. A step sweeps only when some awake body may move in it (linear speed and gravity over
// the step, plus the turn of its farthest point) deeper than the sweep itself would let it sink
// into what it meets, or by more than half the narrowest solid shape in the world: a shorter
// move ends in an overlap no deeper than a swept landing, which the contact solver pushes back
// out on the side the body came from. Triggers never stop anything and are left out.
#include <box2d/box2d.h>

namespace physics2d {

// How far a built shape reaches, in its body's frame.
struct ShapeExtent {
  float width = 0;  // the narrowest width across it, its skin included (0 for an edge)
  float reach = 0;  // the farthest its outline gets from the body's origin
};
ShapeExtent ExtentOf(const b2Shape& shape);

namespace detail {
// Whether the next step of `seconds` needs the sweep (see above). Forces and torques added
// since the last step count as fast: their push is not known here.
bool StepNeedsContinuousCollision(float seconds);
}  // namespace detail

}  // namespace physics2d
