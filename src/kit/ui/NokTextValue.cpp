/*
 * Shows a number or a string cell in the Text on the same object. While enabled, one subscription
 * feeds the chosen cell in: strings go straight to Put, numbers reach ShowNumber as a previous and
 * current pair. ShowNumber formats the number at once, or for a timed whole number hands the pair
 * to AnimationValue, whose interval drives Tick. The cell's subscription and the count's are held
 * apart, so a new count can replace the old one while the cell stays observed.
 */
#include "kit/ui/NokTextValue.h"

#include <cmath>

#include "kit/services/Rx.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/TextFormat.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/ui/Text.h"

GLASSFUL_REGISTER_COMPONENT(NokTextValue)

void NokTextValue::Fields(FieldVisitor& v) {
  v("nameText", nameText);
  v("value", value);
  v("valueString", valueString);
  v("isOtherType", isOtherType);
  v("timeChange", timeChange);
  v("format", format);
  v("timeTick", timeTick);
}

void NokTextValue::OnEnable() {
  dis = rx::SubscriptionSet();
  disAnima = rx::SubscriptionSet();
  text = GetComponent<Text>();
  if (!isOtherType) {
    dis.Add(value.Pairwise().Subscribe(
        [this](const rx::Pair<float>& p) { ShowNumber(p.Previous, p.Current); }));
  } else {
    dis.Add(valueString.Subscribe([this](const std::string& s) { Put(s); }));
  }
  // The pair (current, current): the number shows at once.
  value.SetValueAndForceNotify(value.Value());
}

void NokTextValue::OnDisable() {
  dis.Clear();
  disAnima.Clear();
}

NokTextValue* NokTextValue::FindText(const std::string& nameText) {
  for (NokTextValue* t : FindAllComponents<NokTextValue>()) {
    if (t->nameText == nameText) return t;
  }
  return nullptr;
}

void NokTextValue::Put(const std::string& s) {
  if (Text* t = text.Get()) t->text = s;
}

void NokTextValue::ShowNumber(float previous, float current) {
  switch (format) {
    case FormatValue::i:
      if (timeChange > 0) {
        AnimationValue(previous, current);
      } else {
        Put(TextFormat::FormatNumber(current, "0"));
      }
      break;
    case FormatValue::f:
      Put(TextFormat::FormatNumber(current, "F"));
      break;
    case FormatValue::s:
      Put(TextFormat::ShortestFloat(current));
      break;
  }
}

void NokTextValue::AnimationValue(float old, float cur) {
  // Stops the earlier count first, or two intervals would both advance the same fields.
  disAnima.Clear();
  // Change per tick: 0 to 100 over 1 s at 0.05 s is 20 ticks of 5.
  animStep_ = (cur - old) / (timeChange / timeTick);
  if (format != FormatValue::i) return;
  // Without a positive duration and tick there is nothing to count through: show the end.
  if (std::fabs(old - cur) <= 1 || !(timeChange > 0 && timeTick > 0)) old = cur;
  animOld_ = old;
  animCur_ = cur;
  Put(TextFormat::FormatNumber(animOld_, "0"));
  disAnima.Add(Rx::Interval(timeTick).Subscribe([this] { Tick(); }));
}

void NokTextValue::Tick() {
  // The count ends at the first tick that finds it on its target, and with the component.
  if (animOld_ == animCur_ || !isActiveAndEnabled()) {
    disAnima.Clear();
    return;
  }
  animOld_ += animStep_;
  // A step may overshoot: going from 0 to 10 in steps of 4 gives 4, 8, 12, and 12 is pulled back
  // to 10. Landing exactly on the target matters, because Tick stops on equality.
  const bool passed = animStep_ > 0 ? animOld_ > animCur_ : animOld_ < animCur_;
  if (std::fabs(animOld_ - animCur_) < 0.5f || passed) animOld_ = animCur_;
  Put(TextFormat::FormatNumber(animOld_, "0"));
}
