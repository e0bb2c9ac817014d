/*
 * Turns pointer clicks into a sound and then either a state step or a signal on the shared
 * `onClick` stream. SetOnEnable picks the click source, an image before an engine button. Image
 * clicks go through OnImageClick, which may step the state; button clicks go through
 * OnButtonClick, which reports them whatever `isAutoChangeState` says. Only the image route
 * subscribes ShowState to `state`. GetButton finds a button by name and remembers it in a static
 * list.
 */
#include "kit/ui/NokButton.h"

#include <algorithm>

#include "kit/services/NokSound.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventStreams.h"

GLASSFUL_REGISTER_COMPONENT(NokButton)

std::vector<Ref<NokButton>>& NokButton::listObject() {
  static std::vector<Ref<NokButton>> list;
  return list;
}

rx::Subject<NokButton*>& NokButton::onClick() {
  static rx::Subject<NokButton*> stream;
  return stream;
}

void NokButton::Fields(FieldVisitor& v) {
  v("nameObject", nameObject);
  v("id", id);
  v("isAutoChangeState", isAutoChangeState);
  v("state", state);
  v("soundNames", soundNames);
  v("sprites", sprites);
  v("image", image);
  v("btn", btn);
}

void NokButton::SetOnEnable() {
  if (!image) {
    image = GetComponent<Image>();
    // The flag keeps the first colour found: a later lookup could meet an image that ShowState has
    // already brightened, and multiplying that again would compound.
    if (image && !startColorTaken_) {
      startColor = image->color;
      startColorTaken_ = true;
    }
    if (!image) btn = GetComponent<Button>();
  }

  if (Image* img = image.Get()) {
    state.Subscribe([this](const int& x) { ShowState(x); }).AddTo(this);
    img->OnPointerClickAsObservable().Subscribe([this](const PointerEventData&) { OnImageClick(); }).AddTo(this);
    return;
  }
  if (Button* b = btn.Get()) {
    // The pointer clicks of the engine button's object, as the event system reports them.
    PointerEventStreams::Of(*b->gameObject())
        ->OnPointerClickAsObservable()
        .Subscribe([this](const PointerEventData&) { OnButtonClick(); })
        .AddTo(this);
    return;
  }
  // Nothing here can take a click; said once rather than at every enable.
  if (!warnedNoTarget_) {
    warnedNoTarget_ = true;
    Log::Warning("Кнопка <b>" + nameObject + "</b> без изображения и без кнопки: нажатия не принимаются");
  }
}

void NokButton::ShowState(int x) {
  Image* img = image.Get();
  if (!img) return;
  if (x >= 0 && static_cast<size_t>(x) < sprites.size()) {
    img->sprite = sprites[static_cast<size_t>(x)];
    return;
  }
  // Past the last sprite the state shows as the start colour brightened (x + 1) times.
  const float k = static_cast<float>(x + 1);
  // With no sprites and a start colour of 0.4 in each channel, state 0 gives k = 1 and shows 0.4,
  // state 1 gives k = 2 and shows 0.8. Alpha becomes 1 whatever it was before.
  img->color = Color(startColor.r * k, startColor.g * k, startColor.b * k, 1);
}

void NokButton::PlayClickSound() const {
  const int x = state.Value();
  // A state without an entry is silent, such as state 2 with two names; an entry that exists but
  // is empty still plays the tap sound.
  if (x < 0 || static_cast<size_t>(x) >= soundNames.size()) return;
  const std::string& entry = soundNames[static_cast<size_t>(x)];
  if (entry == "-") return;
  NokSound::Play(entry.empty() ? NokSound::TAP_CLIP_NAME : std::string_view(entry), false, true, true);
}

// A screen that a canvas group holds not interactable (in mid-change, or hidden) takes no
// clicks, whichever way the button receives them.
bool NokButton::Interactable() const { return CanvasGroup::AllowsInteraction(transform()); }

void NokButton::OnImageClick() {
  if (!Interactable()) return;
  // The sound comes before the step, so its entry is that of the state the button had when it was
  // clicked.
  PlayClickSound();
  if (isAutoChangeState) {
    NextState();
    return;
  }
  onClick().OnNext(this);
}

void NokButton::OnButtonClick() {
  if (!Interactable()) return;
  PlayClickSound();
  onClick().OnNext(this);
}

void NokButton::NextState() {
  const int v = state.Value();
  const int n = static_cast<int>(sprites.size());
  // With three sprites the states run 0, 1, 2 and back to 0, since 2 + 1 reaches the count. The `v
  // != 0` test lets a button with one sprite or none leave 0 as well, so it alternates between 0
  // and 1.
  state.SetValue(v + 1 >= n && v != 0 ? 0 : v + 1);
}

NokButton* NokButton::GetButton(const std::string& nameObject) {
  auto& list = listObject();
  // Handles of destroyed buttons must go first, because the loop below reads through each one that
  // is left.
  std::erase_if(list, [](const Ref<NokButton>& b) { return !b; });
  for (const Ref<NokButton>& b : list) {
    if (b->nameObject == nameObject) return b.Get();
  }
  auto named = [&](const NokButton& b) { return b.nameObject == nameObject; };
  if (NokButton* b = FindFirstInLoadedScene<NokButton>(named)) {
    list.emplace_back(b);
    return b;
  }
  Log::Error("Кнопки с именем <b>" + nameObject + "</b> не существует");
  return nullptr;
}

void NokButton::AsObservable(const std::string& name, std::function<void(NokButton*)> action) {
  // The subscription outlives this call and no handle to it is returned, so the name is copied
  // into the filter, and whatever `action` captures must stay valid for as long as clicks can
  // arrive.
  onClick()
      .Where([name](NokButton* const& b) { return b && b->nameObject == name; })
      .Subscribe([action = std::move(action)](NokButton* const& b) {
        if (action) action(b);
      });
}
