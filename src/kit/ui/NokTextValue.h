#pragma once
// A text that shows a number cell or a string cell. A number is shown as a whole number
// that counts towards each new value over `timeChange` seconds (format i), with two decimals
// (format f), or in its shortest plain form (format s); with `isOtherType` the text shows
// `valueString` instead. The current value is shown at every enable.
#include <string>

#include "platform/engine/Component.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/NamedEnumCodec.h"

class Text;

class NokTextValue : public Component {
  GLASSFUL_COMPONENT(NokTextValue)
 public:
  enum class FormatValue : std::int32_t { i = 0, f = 1, s = 2 };

  std::string nameText;
  rx::ReactiveProperty<float> value{0};
  rx::ReactiveProperty<std::string> valueString{std::string()};
  bool isOtherType = false;
  float timeChange = 0;  // seconds of the count animation; 0 or less: none
  FormatValue format = FormatValue::i;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The first one, active or not, with that name; null when none has it.
  static NokTextValue* FindText(const std::string& nameText);
  // Counts the shown whole number from `old` to `cur` in steps of timeTick seconds.
  void AnimationValue(float old, float cur);

 private:
  void ShowNumber(float previous, float current);
  void Put(const std::string& s);
  void Tick();

  float timeTick = 0.05f;
  Ref<Text> text;
  rx::SubscriptionSet dis;
  rx::SubscriptionSet disAnima;
  // The running count: where it stands, where it goes, how far each tick moves it.
  float animOld_ = 0, animCur_ = 0, animStep_ = 0;
};

GLASSFUL_NAMED_ENUM(NokTextValue::FormatValue, {"i", 0}, {"f", 1}, {"s", 2})
