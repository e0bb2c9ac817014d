/*
 * Poses an object from one number, `stateValue`, whose whole part picks an entry of `stateList`
 * and whose fraction blends it with the next. While the component is enabled, a new value reaches
 * Change through the subscription made in OnEnable, whether it comes from a tween or a direct set.
 * The static calls pick animators by `nameObj`: SetStateValue and PlayAnima act on each match
 * active in the hierarchy, FindAnimator returns the first match without that test.
 */
#include "kit/ui/NokStateAnimator.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"

GLASSFUL_REGISTER_COMPONENT(NokStateAnimator)

void NokStateAnimator::Fields(FieldVisitor& v) {
  v("isScene", isScene);
  v("nameObj", nameObj);
  v("stateList", stateList);
  v("stateValue", stateValue);
}

void NokStateAnimator::OnEnable() {
  stateValue.Subscribe([this](float) { Change(); }).AddTo(this);
  isScene = ObjectLookup::BelongsToLoadedScene(gameObject());
}

void NokStateAnimator::Change() {
  const float v = stateValue.Value();
  const float whole = std::floor(v);
  const int n = static_cast<int>(stateList.size());
  // NaN fails both comparisons' opposites, so it is refused here too.
  if (!(v >= 0) || whole + 1 >= static_cast<float>(n)) return;
  // With four states and a value of 1.25, `i` is 1 and `t` is 0.25: three quarters of state 1 plus
  // one quarter of state 2.
  const auto i = static_cast<size_t>(whole);
  const float t = v - whole;
  const State& a = stateList[i];
  const State& b = stateList[i + 1];
  Transform* tr = transform();
  tr->SetLocalPosition(a.pos * (1 - t) + b.pos * t);
  // The angles are blended as plain numbers before the conversion, so halfway from 350 to 10
  // degrees is 180, not 0.
  tr->SetLocalRotation(Quaternion::Euler(a.rot * (1 - t) + b.rot * t));
  tr->SetLocalScale(a.scale * (1 - t) + b.scale * t);
}

void NokStateAnimator::TweenAnimator(float time, float start, float end, tween::Ease easy, bool isCurrentPos) {
  // Two tweens writing `stateValue` at once would pull the pose back and forth.
  mainTween.Kill();
  const float from = isCurrentPos ? stateValue.Value() : start;
  mainTween = tween::To([from] { return from; }, [this](float x) { stateValue.SetValue(x); }, end, time, this)
                  .SetEase(easy);
}

void NokStateAnimator::SetStateValue(const std::string& nameAnim, float valueAnim) {
  for (NokStateAnimator* anim : FindAllComponents<NokStateAnimator>()) {
    if (anim->nameObj == nameAnim && anim->gameObject()->activeInHierarchy()) anim->stateValue.SetValue(valueAnim);
  }
}

void NokStateAnimator::PlayAnima(const std::string& nameAnim, float time, float start, float end,
                                 tween::Ease easy, bool isCurrentPos) {
  for (NokStateAnimator* anim : FindAllComponents<NokStateAnimator>()) {
    if (anim->nameObj == nameAnim && anim->gameObject()->activeInHierarchy()) {
      anim->TweenAnimator(time, start, end, easy, isCurrentPos);
    }
  }
}

NokStateAnimator* NokStateAnimator::FindAnimator(const std::string& nameAnim) {
  for (NokStateAnimator* anim : FindAllComponents<NokStateAnimator>()) {
    if (anim->nameObj == nameAnim) return anim;
  }
  return nullptr;
}
