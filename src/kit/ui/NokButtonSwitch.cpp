/*
 * Ties an engine button to one of the on/off cells of NokPreferences. OnEnable maps `type` to its
 * cell through SwitchOf, and rxBtn opens two subscriptions: one flips the cell on a click, the
 * other hands the cell's value to ShowValue. The click handler does not touch the look itself, so
 * a flip made here and a change made elsewhere reach the image by the same path.
 */
#include "kit/ui/NokButtonSwitch.h"

#include "kit/services/NokSound.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "kit/services/NokPreferences.h"

GLASSFUL_REGISTER_COMPONENT(NokButtonSwitch)

void NokButtonSwitch::Fields(FieldVisitor& v) {
  v("buttonType", type);
  v("spriteList", spriteList);
}

rx::ReactiveProperty<bool>* NokButtonSwitch::SwitchOf(ButtonType kind) {
  switch (kind) {
    case ButtonType::sound: return &NokPreferences::soundEnabled();
    case ButtonType::camera: return &NokPreferences::cameraEnabled();
    case ButtonType::vibro: return &NokPreferences::vibrationEnabled();
    case ButtonType::light: return &NokPreferences::lightEnabled();
    case ButtonType::music: return &NokPreferences::musicEnabled();
  }
  // A number loaded from a scene may match no kind; OnEnable then subscribes to nothing.
  return nullptr;
}

void NokButtonSwitch::OnEnable() {
  dis = rx::SubscriptionSet();
  btn = GetComponent<Button>();
  if (rx::ReactiveProperty<bool>* cell = SwitchOf(type)) rxBtn(*cell);
}

void NokButtonSwitch::rxBtn(rx::ReactiveProperty<bool>& typeEnable) {
  Button* button = btn.Get();
  if (!button) {
    Log::Warning("Переключатель <b>" + name() + "</b> без кнопки");
    return;
  }
  // The switch cells live for the whole process.
  rx::ReactiveProperty<bool>* cell = &typeEnable;
  dis.Add(button->OnClickAsObservable().Subscribe([cell] {
    cell->SetValue(!cell->Value());
    // Read after the flip, so the sound matches the new value.
    if (cell->Value()) {
      NokSound::Click();
    } else {
      NokSound::Play("Back", false, true, true);
    }
  }));
  dis.Add(typeEnable.Subscribe([this](const bool& on) { ShowValue(on); }));
}

void NokButtonSwitch::ShowValue(bool on) {
  Button* button = btn.Get();
  // The cast gives null when the button has no image or a graphic of another type, and the look is
  // then left alone.
  auto* image = button ? dynamic_cast<Image*>(button->image()) : nullptr;
  if (!image) return;
  if (spriteList.size() >= 2) {
    image->sprite = spriteList[on ? 1 : 0];
  } else {
    image->color = on ? Color(1, 1, 1, 1) : Color(0.5f, 0.5f, 0.5f, 0.5f);
  }
}
