#include "kit/ui/Nokfps.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

GLASSFUL_REGISTER_COMPONENT(Nokfps)

void Nokfps::OnEnable() {
  fpsText = GetComponent<Text>();
  frameCount_ = 0;
  accumulated_ = 0;
  fps_ = 0;
}

void Nokfps::Update() {
  ++frameCount_;
  accumulated_ += Time::deltaTime;
  if (accumulated_ > 1.f / UPDATE_RATE) {
    fps_ = static_cast<float>(frameCount_) / accumulated_;
    // The window starts afresh with the next frame. Carrying the excess time over while the
    // frame count restarts at zero would read low at a steady rate (56 at 60 fps).
    frameCount_ = 0;
    accumulated_ = 0;
  }
  if (!fpsText) return;
  // "###": a whole number without leading zeros; zero is the empty text.
  char shown[16] = "";
  const long whole = std::lround(fps_);
  if (whole != 0) std::snprintf(shown, sizeof shown, "%ld", whole);
  if (fpsText->text != shown) fpsText->text = shown;
}
