#pragma once
// The driver of the kit demo scene: routes the kit buttons' clicks to what they show off
// (the toast, the sliding panel, the counting value, the policy agreement), writes the last
// reported click into a text, and swings a UI animator between its two states.
#include <string>

#include "platform/engine/Component.h"
#include "platform/rx/Subscription.h"

class NokPad;
class NokPolicy;
class NokTextValue;
class Text;

class KitDemo : public Component {
  GLASSFUL_COMPONENT(KitDemo)
 public:
  Ref<NokPad> pad;
  Ref<NokPolicy> policy;
  Ref<NokTextValue> counter;
  Ref<Text> lastClick;             // shows the name of the last click on the stream
  float countStep = 250;           // what one "count" click adds
  std::string toastCode = "full_fruit";  // the translation shown by "toast"
  std::string animatorName;        // swung between states 0 and 1
  float animatorPeriod = 1;        // seconds in each state

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override { dis.Clear(); }

 private:
  void Route(const std::string& nameObject);

  rx::SubscriptionSet dis;
  int animatorState_ = 0;
  bool padBound_ = false;
};
