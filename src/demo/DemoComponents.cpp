// Two tiny components for the demo scene that runs before the game's own scenes exist.
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

// Turns its object around z at a steady rate.
class Spinner : public Component {
  GLASSFUL_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 90;
  float turned = 0;
  void Fields(FieldVisitor& v) override {
    v("degreesPerSecond", degreesPerSecond);
    v("turned", turned);
  }
  void Update() override {
    turned += degreesPerSecond * Time::deltaTime;
    transform()->SetLocalEulerAngles({0, 0, turned});
  }
};

// Counts the frames it has seen.
class FrameCounter : public Component {
  GLASSFUL_COMPONENT(FrameCounter)
 public:
  int frames = 0;
  void Fields(FieldVisitor& v) override { v("frames", frames); }
  void Update() override { ++frames; }
};

}  // namespace

GLASSFUL_REGISTER_COMPONENT(Spinner)
GLASSFUL_REGISTER_COMPONENT(FrameCounter)
