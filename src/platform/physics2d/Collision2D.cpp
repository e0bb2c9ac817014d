/*
 * Gives the other object's transform, or null while `gameObject` is unset.
 */
#include "platform/physics2d/Collision2D.h"

#include "platform/engine/GameObject.h"

Transform* Collision2D::transform() const { return gameObject ? gameObject->transform() : nullptr; }
