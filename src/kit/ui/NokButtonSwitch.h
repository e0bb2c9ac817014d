#pragma once
// The on/off switch of the settings: one of the five persisted switches (sound, camera,
// vibration, light, music). A click of the engine button on its object flips the switch,
// which stores it, and plays the tap sound (now on) or "Back" (now off). While enabled the
// button shows the switch's value, also when it is changed elsewhere (turning the camera on
// turns the light off): `spriteList[1]` on and `spriteList[0]` off, or, with fewer than two
// sprites, the button's image at full white or at half grey and half alpha.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/NamedEnumCodec.h"
#include "platform/ui/Sprite.h"

class Button;

class NokButtonSwitch : public Component {
  GLASSFUL_COMPONENT(NokButtonSwitch)
 public:
  enum class ButtonType : std::int32_t { sound = 0, camera = 1, vibro = 2, light = 3, music = 4 };

  ButtonType type = ButtonType::sound;  // scene files: "buttonType" ("type" names the component)
  std::vector<SpriteRef> spriteList;    // 0: the look when off, 1: the look when on

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override { dis.Clear(); }

  // Opens the click and look subscriptions for that switch cell.
  void rxBtn(rx::ReactiveProperty<bool>& typeEnable);

  // The switch cell a kind drives; null for a value outside the five kinds.
  static rx::ReactiveProperty<bool>* SwitchOf(ButtonType kind);

 private:
  void ShowValue(bool on);

  Ref<Button> btn;
  rx::SubscriptionSet dis;
};

GLASSFUL_NAMED_ENUM(NokButtonSwitch::ButtonType, {"sound", 0}, {"camera", 1}, {"vibro", 2}, {"light", 3},
                    {"music", 4})
