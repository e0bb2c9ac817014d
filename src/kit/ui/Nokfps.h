#pragma once
// Shows the frame rate in the text on the same object, refreshed four times a second: the
// frames counted over the last quarter second (or a little more) divided by its game time.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

class Nokfps : public Component {
  GLASSFUL_COMPONENT(Nokfps)
 public:
  static constexpr float UPDATE_RATE = 4;  // refreshes per second

  void OnEnable() override;
  void Update() override;

  float fps() const { return fps_; }

 private:
  Ref<Text> fpsText;
  int frameCount_ = 0;
  float accumulated_ = 0;
  float fps_ = 0;
};
