#pragma once
// The kit's button. Placed on an interface object with an image (or an engine button), it
// plays its click sound and then reports the click on the one process-wide stream `onClick`,
// which carries the button itself. Screens keep no references to buttons: they subscribe to
// `onClick` and pick their clicks by `nameObject` (and `id`).
//
// A button also holds a small `state` that it shows through `sprites` (or, past the last
// sprite, by brightening the image's start colour), and with `isAutoChangeState` an image
// click steps that state instead of being reported.
//
//     NokButton::AsObservable("play", [](NokButton* b) { ... });            // never ends
//     NokButton::onClick().Where(...).Subscribe(...).AddTo(this);            // ends on disable
//
// Subscriptions of the button itself are opened at every enable and end at its disable: a
// disabled button neither shows state changes nor reports clicks. Below a canvas group that
// is not interactable a button takes no clicks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/ui/Sprite.h"

class Image;
class Button;

class NokButton : public Component {
  GLASSFUL_COMPONENT(NokButton)
 public:
  // The buttons that GetButton has found, kept for the life of the process. Handles: a
  // button destroyed since reads as empty and counts as not found.
  static std::vector<Ref<NokButton>>& listObject();
  // The global click stream: made at first use, never completed.
  static rx::Subject<NokButton*>& onClick();

  std::string nameObject;
  std::int32_t id = 0;
  bool isAutoChangeState = false;
  rx::ReactiveProperty<int> state{0};
  std::vector<std::string> soundNames;  // per state: "" the tap sound, "-" silent, else a clip
  std::vector<SpriteRef> sprites;       // per state: what the image shows
  Ref<Image> image;                     // taken from the own object at enable when empty
  Ref<Button> btn;                      // taken from the own object when it has no image

  void Fields(FieldVisitor& v) override;
  void OnEnable() override { SetOnEnable(); }

  // Finds the image or engine button and opens the state and click subscriptions.
  void SetOnEnable();
  // 0 -> 1 always; otherwise one up, wrapping to 0 past the last sprite.
  void NextState();

  // The button of that name: from the registry, else the first in any loaded scene (active
  // or not), which is then registered. Logs an error and returns null when none exists.
  static NokButton* GetButton(const std::string& nameObject);
  // Runs `action` for every click of a button named `name`, for the rest of the process.
  static void AsObservable(const std::string& name, std::function<void(NokButton*)> action);

 private:
  void ShowState(int x);
  void PlayClickSound() const;
  bool Interactable() const;
  void OnImageClick();
  void OnButtonClick();

  // The image's colour when it was looked up at enable; transparent black otherwise.
  Color startColor{0, 0, 0, 0};
  bool startColorTaken_ = false;
  bool warnedNoTarget_ = false;
};
