#pragma once
// A short message over the interface: it fades in, stays, fades out, with the "error"
// sound. Any code shows one with the static Show(message); one toast object in the scene is
// reused for every message, and a new message restarts the fade-in and the countdown.
//
// The fades run on real time, so a toast shows while the game is paused; the countdown to
// the fade-out runs on game time and waits while the time scale is 0. After the fade-out the
// toast's object stays active at alpha 0.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/rx/Subscription.h"
#include "platform/tween/TweenHandle.h"

class CanvasGroup;
class Text;

class NokToast : public Component {
  GLASSFUL_COMPONENT(NokToast)
 public:
  // Shows `message` on the first toast, active or not, in a loaded scene; logs an error and
  // shows nothing when there is none.
  static void Show(const std::string& message);

  void ShowToast(const std::string& msg);
  // Takes the canvas group and the text if empty, makes disTimer if missing, alpha 0.
  void SetStart();

  void Fields(FieldVisitor& v) override;
  // A toast that was never shown hides itself before its first frame.
  void Start() override;

 private:
  void Fade(float to);

  Ref<CanvasGroup> canvasGroup;
  Ref<Text> uiText;
  float showTime = 1;    // from the start of the fade-in to the start of the fade-out
  float animaTime = 0.2f;  // each fade
  std::optional<rx::SubscriptionSet> disTimer;  // the pending fade-out; made at the first show
  tween::TweenHandle fade_;
};
