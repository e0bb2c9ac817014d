// A tiny component of the interface demo scene: each click of the button on its object swaps
// the button image's colour between two colours.
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

class DemoColorToggle : public Component {
  GLASSFUL_COMPONENT(DemoColorToggle)
 public:
  Color offColor{0.85f, 0.25f, 0.25f, 1};
  Color onColor{0.2f, 0.7f, 0.3f, 1};
  bool on = false;

  void Fields(FieldVisitor& v) override {
    v("offColor", offColor);
    v("onColor", onColor);
    v("on", on);
  }

  void OnEnable() override {
    Show();
    auto* button = GetComponent<Button>();
    if (!button) {
      Log::Warning("DemoColorToggle on \"" + name() + "\" has no Button to listen to");
      return;
    }
    button->OnClickAsObservable()
        .Subscribe([this] {
          on = !on;
          Show();
          Log::Info(std::string("DemoColorToggle: ") + (on ? "on" : "off"));
        })
        .AddTo(this);
  }

 private:
  void Show() {
    if (auto* image = GetComponent<Image>()) image->color = on ? onColor : offColor;
  }
};

}  // namespace

GLASSFUL_REGISTER_COMPONENT(DemoColorToggle)
