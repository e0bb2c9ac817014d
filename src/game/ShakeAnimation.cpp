/*
 * Runs two endless relative tweens on the object, started on enabling and killed by name on
 * disabling, so the name must not change in between.
 */
#include "game/ShakeAnimation.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

GLASSFUL_REGISTER_COMPONENT(ShakeAnimation)

void ShakeAnimation::OnEnable() {
  Transform* t = transform();
  // Starts half a width to the left, so a width of 20 swings from -10 to +10 around the rest
  // position. Setting it afresh stops offsets adding up over repeated enabling.
  t->SetLocalPosition(startPos - Vector3{forceShake.x / 2, 0, 0});
  const std::string& id = gameObject()->name;
  tween::MoveLocalY(t, forceShake.y, timeStep)
      .SetRelative(true)
      .SetEase(tween::Ease::InOutSine)
      .SetLoops(-1, tween::LoopType::Yoyo)
      .SetId(id);
  tween::MoveLocalX(t, forceShake.x, 2 * timeStep)
      .SetRelative(true)
      .SetEase(tween::Ease::InOutSine)
      .SetLoops(-1, tween::LoopType::Yoyo)
      .SetId(id);
}

void ShakeAnimation::OnDisable() { tween::Kill(gameObject()->name); }
