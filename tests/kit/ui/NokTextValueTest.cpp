// The value text: the three number formats, the count animation, string cells, lookup.
#include "kit/ui/NokTextValue.h"

#include <string>
#include <vector>

#include "kit/ui/KitUiFixture.h"
#include "platform/ui/Text.h"

namespace {

using kit_test::KitUiTest;
using kit_test::Strings;
using Format = NokTextValue::FormatValue;

// The fixture holds one text at a time. `text` points at the text of the object built last, and
// the tests read it directly after each change.
class NokTextValueTest : public KitUiTest {
 protected:
  // Activates the object last, so the enable already finds the format, duration and start value. A
  // second call moves `text` to the new object, and the earlier one is then reachable only through
  // the returned component.
  NokTextValue* AddValue(Format format, float timeChange, float initial = 0, const std::string& name = "value") {
    GameObject* go = AddObject(name);
    text = go->AddComponent<Text>();
    auto* v = go->AddComponent<NokTextValue>();
    v->nameText = name;
    v->format = format;
    v->timeChange = timeChange;
    v->value.SetValue(initial);
    go->SetActive(true);
    return v;
  }
  // Each new text shown during the next `frames` frames, in order.
  Strings Watch(int frames) const {
    Strings seen;
    // Starts from the text on screen at the call, so a text already shown is not recorded. An
    // empty result means no frame ended with a different text.
    std::string last = text->text;
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (text->text != last) seen.push_back(last = text->text);
    }
    return seen;
  }

  Text* text = nullptr;
};

TEST_F(NokTextValueTest, EachFormatShowsTheCurrentValueAtEnableAndEveryChange) {
  struct Case {
    Format format;
    float value;
    const char* shown;
  };
  // The nearest float to -1.005 lies slightly closer to zero, so "-1.01" needs rounding on the
  // decimal digits rather than on the exact binary value. In the integer format 2.5 gives "3", so
  // halves do not go to the even neighbour, and -0.4 gives "0" without a minus sign.
  const std::vector<Case> cases = {
      {Format::f, 3.5f, "3.50"},  {Format::f, 0, "0.00"},    {Format::f, -1.005f, "-1.01"},
      {Format::s, 3.5f, "3.5"},   {Format::s, 2, "2"},       {Format::s, 0.1f, "0.1"},
      {Format::i, 2.5f, "3"},     {Format::i, -0.4f, "0"},   {Format::i, 99.6f, "100"},
  };
  for (const Case& c : cases) {
    NokTextValue* v = AddValue(c.format, 0, c.value);
    EXPECT_EQ(text->text, c.shown) << "at enable: " << c.value;
    // No case uses 7, so going through it makes the next SetValue a real change back to the value
    // under test.
    v->value.SetValue(7);
    v->value.SetValue(c.value);
    EXPECT_EQ(text->text, c.shown) << "after a change: " << c.value;
    v->gameObject()->SetActive(false);
  }
}

TEST_F(NokTextValueTest, ACountFromZeroToAHundredStepsByTensAndEndsOnTheValueInHalfASecond) {
  NokTextValue* v = AddValue(Format::i, 0.5f);
  ASSERT_EQ(text->text, "0");
  v->value.SetValue(100);
  EXPECT_EQ(text->text, "0") << "the count starts from the old value";
  const Strings seen = Watch(40);
  // Ten steps in 0.5 s is one about every 0.05 s. The comparison is exact, so a skipped ten or an
  // extra text in between fails.
  EXPECT_EQ(seen, (Strings{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
}

TEST_F(NokTextValueTest, TheCountTakesAboutTimeChangeSeconds) {
  NokTextValue* v = AddValue(Format::i, 0.5f);
  v->value.SetValue(100);
  // The checks at 0.45 s and 0.55 s bracket the 0.5 s duration from both sides.
  Run(0.45);
  EXPECT_NE(text->text, "100");
  Run(0.1);
  EXPECT_EQ(text->text, "100");
}

TEST_F(NokTextValueTest, ACountDownwardsEndsExactlyOnTheValue) {
  NokTextValue* v = AddValue(Format::i, 0.5f, 55);
  v->value.SetValue(-3);
  const Strings seen = Watch(40);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "-3");
  // The distance from 55 to -3 is 58, which tens do not divide, so the step size is left open.
  // Each text must only be lower than the one before, with no overshoot past -3.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(std::stoi(seen[i]), std::stoi(seen[i - 1]));
}

TEST_F(NokTextValueTest, AChangeOfAtMostOneShowsAtOnce) {
  NokTextValue* v = AddValue(Format::i, 0.5f, 10);
  // The difference is 0.8, so no count starts despite the 0.5 s duration, and 10.8 shows rounded
  // as "11".
  v->value.SetValue(10.8f);
  EXPECT_EQ(text->text, "11");
  EXPECT_TRUE(Watch(10).empty());
}

TEST_F(NokTextValueTest, ANewValueDuringACountCountsOnFromThePreviousValue) {
  NokTextValue* v = AddValue(Format::i, 0.5f);
  v->value.SetValue(100);
  Run(0.2);
  v->value.SetValue(200);  // the pair is (100, 200): the count restarts from 100
  // After 0.2 s of 0.5 s the first count is still short of 100, so the text jumps ahead to the old
  // target before it counts on.
  EXPECT_EQ(text->text, "100");
  const Strings seen = Watch(40);
  EXPECT_EQ(seen.front(), "110");
  EXPECT_EQ(seen.back(), "200");
}

TEST_F(NokTextValueTest, DisablingStopsTheCountAndEnablingShowsTheCurrentValue) {
  NokTextValue* v = AddValue(Format::i, 0.5f);
  v->value.SetValue(100);
  Run(0.2);
  const std::string stopped = text->text;
  v->gameObject()->SetActive(false);
  // Longer than the 0.3 s the count had left, so a count that kept running would have reached 100
  // by now.
  Run(0.5);
  EXPECT_EQ(text->text, stopped);
  v->gameObject()->SetActive(true);
  EXPECT_EQ(text->text, "100") << "the pair (current, current) at enable";
}

TEST_F(NokTextValueTest, OtherFormatsIgnoreTimeChange) {
  NokTextValue* v = AddValue(Format::f, 0.5f);
  // A jump of 12.25 would be counted in the integer format. Here the whole value shows at once.
  v->value.SetValue(12.25f);
  EXPECT_EQ(text->text, "12.25");
  EXPECT_TRUE(Watch(5).empty());
}

TEST_F(NokTextValueTest, AnAnimationCalledWithoutADurationShowsTheEndValue) {
  NokTextValue* v = AddValue(Format::i, 0);
  // The value cell still holds 0, so "40" can only come from the arguments of the call.
  v->AnimationValue(0, 40);
  EXPECT_EQ(text->text, "40");
  EXPECT_TRUE(Watch(5).empty());
}

TEST_F(NokTextValueTest, WithOtherTypeTheTextShowsTheStringCell) {
  // Built by hand because the type switch and the string must be set before the object is enabled.
  GameObject* go = AddObject("label");
  text = go->AddComponent<Text>();
  auto* v = go->AddComponent<NokTextValue>();
  v->isOtherType = true;
  v->valueString.SetValue("hello");
  go->SetActive(true);
  EXPECT_EQ(text->text, "hello");
  v->valueString.SetValue("world");
  EXPECT_EQ(text->text, "world");
  v->value.SetValue(5);
  EXPECT_EQ(text->text, "world") << "the number cell is not shown";
}

TEST_F(NokTextValueTest, FindTextFindsInactiveOnesByNameAndNothingForAnUnknownName) {
  NokTextValue* coins = AddValue(Format::i, 0, 0, "coins");
  // The lookup must reach a disabled object, while the active "score" shows that the name decides
  // and not the active state.
  coins->gameObject()->SetActive(false);
  AddValue(Format::i, 0, 0, "score");
  EXPECT_EQ(NokTextValue::FindText("coins"), coins);
  EXPECT_EQ(NokTextValue::FindText("lives"), nullptr);
}

}  // namespace
