/*
 * Drives an interface image between listed states through the reactive `state` index. Enabling
 * runs Init, which lays down state 0 once and subscribes Animation to the index; after that,
 * writing the index is what starts the tweens. Position, scale and colour each have their own
 * tween handle, and the position tween alone decides when an inactive state hides the object. The
 * static calls find animators by name and work through the same index.
 */
#include "kit/ui/NokUIAnimator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"

GLASSFUL_REGISTER_COMPONENT(NokUIAnimator)

namespace {

// The engine's vector equality: the squared distance is below 1e-10 (as a float).
constexpr float kVectorTolerance = 9.9999994e-11f;

float Sq(float v) { return v * v; }

}  // namespace

// Adding 1 measures the distance from (-1, -1): that point gives 0 and counts as a marker, while
// (0, -1) gives 1 and is a real position.
bool NokUIAnimator::IsNoMove(Vector2 p) { return Sq(p.x + 1) + Sq(p.y + 1) < kVectorTolerance; }

bool NokUIAnimator::IsNoScale(Vector3 s) { return Sq(s.x + 1) + Sq(s.y + 1) + Sq(s.z + 1) < kVectorTolerance; }

bool NokUIAnimator::IsNoTint(Color c) { return Sq(c.r) + Sq(c.g) + Sq(c.b) + Sq(c.a) < kVectorTolerance; }

void NokUIAnimator::Fields(FieldVisitor& v) {
  v("isScene", isScene);
  v("isDefualt", isDefualt);
  v("nameAnimator", nameAnimator);
  v("stateList", stateList);
  v("state", state);
  v("image", image);
  v("rectTrans", rectTrans);
}

// Null for an index outside the list, so callers test the result instead of the range. The pointer
// goes into stateList and holds only until that list changes.
const NokUIAnimator::State* NokUIAnimator::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(stateList.size())) return nullptr;
  return &stateList[static_cast<size_t>(index)];
}

void NokUIAnimator::Init() {
  if (!image) {
    image = GetComponent<Image>();
    if (image) rectTrans = image->rectTransform();
    state.SetValueAndForceNotify(0);
    isScene = ObjectLookup::BelongsToLoadedScene(gameObject());
  }
  // An image set up with the scene may come without its rectangle: the object's own serves.
  if (!rectTrans) rectTrans = dynamic_cast<RectTransform*>(transform());
  // State 0 is applied only while this flag is false, so a later enable keeps the look. With an
  // empty list Init ends here, before subscribing, and index changes animate nothing.
  if (!isDefualt) {
    if (!SetDefaultAnimation()) return;
    isDefualt = true;
  }
  state.Subscribe([this](int x) { Animation(x); }).AddTo(this);
}

void NokUIAnimator::ApplyLook(const State& s) {
  // An animator that was never enabled has not taken its image and rectangle yet: it uses
  // the ones it will take, so a screen laid out before it is shown still starts right.
  Image* img = image ? image.Get() : GetComponent<Image>();
  RectTransform* rt = rectTrans ? rectTrans.Get() : (img ? img->rectTransform() : nullptr);
  if (!rt) rt = dynamic_cast<RectTransform*>(transform());
  if (rt) {
    rt->anchoredPosition = s.pos;
    rt->SetLocalScale(s.scale);
  }
  if (img) img->color = s.color;
}

bool NokUIAnimator::SetDefaultAnimation() {
  const State* first = Entry(0);
  if (!first) {
    Log::Error("Нет состояний у аниматора <b>" + nameAnimator + "</b>");
    return false;
  }
  ApplyLook(*first);
  state.SetValue(0);
  return true;
}

// Reads the index when the move ends, not the one the move started with, so the latest state
// decides.
void NokUIAnimator::HideIfCurrentStateInactive() {
  const State* now = Entry(state.Value());
  if (now && !now->active) gameObject()->SetActive(false);
}

void NokUIAnimator::Animation(int x) {
  const State* target = Entry(x);
  const State* current = Entry(state.Value());
  if (!target || !current) {
    Log::Error("Нет состояния <b>" + std::to_string(x) + "</b> у аниматора <b>" + nameAnimator + "</b>");
    return;
  }
  if (current->active) gameObject()->SetActive(true);

  // Old tweens must stop before new ones write the same properties. Emptying the handles also
  // matters: if this state skips the move, the completion handler below must not attach to the
  // previous one.
  for (tween::TweenHandle* running : {&posTween, &scaleTween, &colorTween}) {
    running->Kill();
    *running = {};
  }

  const float time = target->time;
  const tween::Ease ease = target->ease;
  if (rectTrans && !IsNoMove(target->pos)) {
    posTween = tween::AnchorPos(rectTrans.Get(), target->pos, time).SetEase(ease);
  }
  if (rectTrans && !IsNoScale(target->scale)) {
    scaleTween = tween::Scale(rectTrans.Get(), target->scale, time).SetEase(ease);
  }
  if (image && !IsNoTint(target->color)) {
    Image* img = image.Get();
    colorTween = tween::To([img] { return img->color; }, [img](Color c) { img->color = c; }, target->color, time, img)
                     .SetEase(ease);
  }
  // Without a move the handle is empty: only a real move can hide the object.
  posTween.OnComplete([self = Ref<NokUIAnimator>(this)] {
    if (self) self->HideIfCurrentStateInactive();
  });
}

void NokUIAnimator::SetState(const std::string& nameAnimator, int stateAnimator) {
  for (NokUIAnimator* anim : FindAllComponents<NokUIAnimator>()) {
    if (anim->nameAnimator != nameAnimator) continue;
    Ref<NokUIAnimator> keep(anim);
    // Activation comes before the index is set, so that a first enable can lay down state 0 and
    // subscribe before the requested state arrives. The Ref notices if the animator is destroyed
    // during activation.
    anim->gameObject()->SetActive(true);
    if (keep) keep->state.SetValue(stateAnimator);
  }
}

void NokUIAnimator::SetDefault(const std::string& nameAnim) {
  for (NokUIAnimator* anim : FindAllComponents<NokUIAnimator>()) {
    // An empty list is skipped because front() needs at least one state.
    if (anim->nameAnimator != nameAnim || anim->stateList.empty()) continue;
    anim->ApplyLook(anim->stateList.front());
    anim->state.SetValue(0);
  }
}
