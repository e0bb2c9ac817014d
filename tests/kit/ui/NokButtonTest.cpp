// The kit button: click sounds, the click stream, state sprites and colours, the registry.
#include "kit/ui/NokButton.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/KitUiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using kit_test::KitUiTest;
using kit_test::Strings;

// Sprites made here differ only by name, and each call makes a new object, so the tests identify
// the sprite on show by name().
SpriteRef MakeSprite(const std::string& name) {
  return std::make_shared<Sprite>(name, "", Vector2{10, 10}, Vector4{});
}

// The names run from s0 to s(n-1), so the number in a name is the state expected to show that
// sprite. A count of 0 gives an empty list.
std::vector<SpriteRef> MakeSprites(int n) {
  std::vector<SpriteRef> out;
  for (int i = 0; i < n; ++i) out.push_back(MakeSprite("s" + std::to_string(i)));
  return out;
}

// Adds to the kit fixture a record of reported clicks and makers for the two kinds of button. The
// makers finish a button while its object is inactive, then activate it, so the first enable
// already sees the fields the test chose.
class NokButtonTest : public KitUiTest {
 protected:
  void SetUp() override {
    KitUiTest::SetUp();
    // Only this test's clicks: a subscription ended when the test ends.
    clicks_ = NokButton::onClick().Subscribe([this](NokButton* const& b) { clicked.push_back(b->nameObject); });
  }
  void TearDown() override {
    // The subscriber writes to this fixture through `this`, while the click stream is shared by
    // all kit buttons. It has to end before the fixture is destroyed, or a later click would write
    // into a dead object.
    clicks_.Dispose();
    KitUiTest::TearDown();
  }

  // An image button, set up by `configure` before its first enable.
  template <class Configure>
  NokButton* AddImageButton(const std::string& name, Configure configure, Color color = Color::White()) {
    // AddObject returns an inactive object centred on the canvas. Buttons made with the defaults
    // therefore lie on top of each other, and tests that tap several must hide or move the others.
    GameObject* go = AddObject(name);
    go->AddComponent<Image>()->color = color;
    auto* button = go->AddComponent<NokButton>();
    button->nameObject = name;
    // Must run before SetActive below: a starting state, sprite list or sound list set here is in
    // place when the button first enables.
    configure(*button);
    go->SetActive(true);
    return button;
  }
  NokButton* AddImageButton(const std::string& name) {
    return AddImageButton(name, [](NokButton&) {});
  }

  // An engine button whose graphic is a child image: the button's own object has no image.
  NokButton* AddEngineButton(const std::string& name, bool autoState) {
    GameObject* go = AddObject(name);
    GameObject* face = AddObject(name + "_face", {200, 200}, {}, go->transform());
    face->AddComponent<Image>();
    // The face was created inactive as well, so it needs its own activation. It still sleeps until
    // its parent is activated at the end.
    face->SetActive(true);
    go->AddComponent<Button>()->targetGraphic = face->GetComponent<Image>();
    auto* button = go->AddComponent<NokButton>();
    button->nameObject = name;
    button->isAutoChangeState = autoState;
    button->soundNames = {""};
    go->SetActive(true);
    return button;
  }

  // Gives null for a button from AddEngineButton, whose image sits on the child face.
  static Image* ImageOf(NokButton* b) { return b->gameObject()->GetComponent<Image>(); }

  // The nameObject of each reported click, in order of arrival. The stream is shared, so clicks of
  // any kit button land here, not just those of one the test is looking at.
  Strings clicked;

 private:
  rx::Subscription clicks_;
};

// ---- Click sounds -------------------------------------------------------------------------

TEST_F(NokButtonTest, TheClickSoundFollowsTheEntryOfTheCurrentState) {
  // `state` picks the entry of `soundNames` by index, and `heard` is what Sounding() must return
  // after one tap.
  struct Case {
    std::vector<std::string> soundNames;
    int state;
    Strings heard;
  };
  const std::vector<Case> cases = {
      {{}, 0, {}},                       // no list: silent
      {{"", "-"}, 0, {"click"}},         // empty entry: the tap sound
      {{"", "-"}, 1, {}},                // "-": silent
      {{"", "-"}, 2, {}},                // no entry for the state: silent
      {{"-", "ding"}, 1, {"ding"}},      // a clip name: that clip
      {{"ding"}, 0, {"ding"}},
  };
  audio_test::LogRecorder log;  // a silent entry must not even ask for a clip
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    NokButton* b = AddImageButton("b" + std::to_string(i), [&](NokButton& nb) {
      nb.soundNames = c.soundNames;
      nb.state.SetValue(c.state);
    });
    // No frame runs between cases, so a clip started by one case would still be sounding in the
    // next. Case 1 starts "click" and case 2 expects silence.
    Silence();
    clicked.clear();
    Tap(b->gameObject());
    EXPECT_EQ(Sounding(), c.heard) << "case " << i;
    EXPECT_EQ(clicked, Strings{b->nameObject}) << "case " << i << ": silent or not, the click is reported";
    b->gameObject()->SetActive(false);  // out of the way of the next case's taps
  }
  // Checked once after the loop, so it covers the log of all the cases. An empty log passes too.
  EXPECT_THAT(log.lines, ::testing::Each(::testing::Not(::testing::HasSubstr("Звук"))));
}

TEST_F(NokButtonTest, TheClickIsPublishedAfterItsSoundStarted) {
  NokButton* b = AddImageButton("play", [](NokButton& nb) { nb.soundNames = {""}; });
  std::vector<bool> soundingWhenReported;
  // The order can only be seen from inside the subscriber: once Tap returns, the sound has started
  // and the click has been reported, whichever came first.
  rx::Subscription s = NokButton::onClick().Subscribe(
      [&](NokButton* const&) { soundingWhenReported.push_back(NokSound::IsPlaying("click")); });
  Tap(b->gameObject());
  // The callback refers to a local vector, so the subscription must not outlast this test.
  s.Dispose();
  EXPECT_EQ(soundingWhenReported, std::vector<bool>{true});
}

// ---- Image and engine-button clicks ----------------------------------------------------------

TEST_F(NokButtonTest, AnAutoStepImageButtonStepsItsSpritesAndReportsNothing) {
  // Both states have the same sound entry, so the sound check below does not depend on whether the
  // entry is picked before or after the step.
  NokButton* b = AddImageButton("step", [](NokButton& nb) {
    nb.isAutoChangeState = true;
    nb.sprites = MakeSprites(2);
    nb.soundNames = {"", ""};
  });
  Image* image = ImageOf(b);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->name(), "s0");
  Tap(b->gameObject());
  EXPECT_EQ(b->state.Value(), 1);
  // No frame has run since the tap: the new state reaches the image during the click itself.
  EXPECT_EQ(image->sprite->name(), "s1");
  EXPECT_EQ(Sounding(), Strings{"click"}) << "a stepping click still sounds";
  Tap(b->gameObject());
  EXPECT_EQ(b->state.Value(), 0);
  EXPECT_EQ(image->sprite->name(), "s0");
  // Both taps went into stepping the state, 0 to 1 and back to 0, and neither was published.
  EXPECT_TRUE(clicked.empty());
}

TEST_F(NokButtonTest, AnImageButtonWithoutAutoStepReportsEachClickAndKeepsItsState) {
  NokButton* b = AddImageButton("play", [](NokButton& nb) { nb.sprites = MakeSprites(2); });
  Tap(b->gameObject());
  Tap(b->gameObject());
  EXPECT_EQ(clicked, (Strings{"play", "play"}));
  EXPECT_EQ(b->state.Value(), 0);
}

TEST_F(NokButtonTest, AnEngineButtonReportsEveryClickWhateverAutoStepSays) {
  for (bool autoState : {false, true}) {
    clicked.clear();
    // Without this, the "click" left from the first pass would satisfy the sound check of the
    // second.
    Silence();
    NokButton* b = AddEngineButton(autoState ? "auto" : "plain", autoState);
    EXPECT_EQ(b->image, nullptr);
    EXPECT_NE(b->btn, nullptr);
    Tap(b->gameObject());
    Tap(b->gameObject());
    // The parentheses build two copies of the name, one for each tap.
    EXPECT_EQ(clicked, Strings(2, b->nameObject)) << "isAutoChangeState " << autoState;
    EXPECT_EQ(b->state.Value(), 0);
    // Sounding() lists a clip at most once, so two taps still give a single "click".
    EXPECT_EQ(Sounding(), Strings{"click"});
    b->gameObject()->SetActive(false);
  }
}

TEST_F(NokButtonTest, ADisabledButtonReportsNothingAndAReEnabledOneReportsEachClickOnce) {
  NokButton* b = AddImageButton("play", [](NokButton& nb) { nb.soundNames = {""}; });
  b->gameObject()->SetActive(false);
  Silence();
  Tap(b->gameObject());
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(Sounding().empty());

  b->gameObject()->SetActive(true);
  b->SetEnabled(false);  // the component alone, its object still active
  Tap(b->gameObject());
  EXPECT_TRUE(clicked.empty());

  b->SetEnabled(true);
  Tap(b->gameObject());
  // `clicked` is not cleared in this test, so the single entry also confirms that the taps while
  // disabled added nothing and that repeated enabling did not stack subscriptions.
  EXPECT_EQ(clicked, Strings{"play"}) << "each enable opens its subscriptions anew, once";
}

TEST_F(NokButtonTest, ADisabledButtonDoesNotShowStateChangesAndShowsTheStateAgainWhenEnabled) {
  NokButton* b = AddImageButton("state", [](NokButton& nb) { nb.sprites = MakeSprites(3); });
  b->gameObject()->SetActive(false);
  b->state.SetValue(2);
  // The state already holds 2, but the image keeps the sprite it had when the button was disabled.
  EXPECT_EQ(ImageOf(b)->sprite->name(), "s0");
  b->gameObject()->SetActive(true);
  EXPECT_EQ(ImageOf(b)->sprite->name(), "s2");
}

TEST_F(NokButtonTest, ABareButtonTakesNoClicksAndSaysSoOnce) {
  // Recording starts before the first enable and spans both, so a warning repeated by the second
  // would raise the count to 2.
  audio_test::LogRecorder log;
  GameObject* go = AddObject("bare");
  go->AddComponent<NokButton>()->nameObject = "bare";
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  const auto warnings = std::count_if(log.lines.begin(), log.lines.end(),
                                      [](const std::string& l) { return l.find("<b>bare</b>") != std::string::npos; });
  EXPECT_EQ(warnings, 1);
}

// ---- State ----------------------------------------------------------------------------------

TEST_F(NokButtonTest, NextStateRunsThroughTheSpritesAndTogglesWithFewerThanTwo) {
  // `then` lists the state after each successive NextState call, starting from `from`. With three
  // sprites, 0 goes to 1, 2 and back to 0; with none or one it alternates between 1 and 0.
  struct Case {
    int sprites;
    int from;
    std::vector<int> then;
  };
  const std::vector<Case> cases = {
      {0, 0, {1, 0, 1, 0}},
      {1, 0, {1, 0, 1}},
      {2, 0, {1, 0, 1}},
      {3, 0, {1, 2, 0, 1, 2}},
      {3, 7, {0, 1}},  // a state past the sprites wraps to 0
  };
  for (const Case& c : cases) {
    NokButton* b = AddImageButton("n", [&](NokButton& nb) {
      nb.sprites = MakeSprites(c.sprites);
      nb.state.SetValue(c.from);
    });
    std::vector<int> seen;
    for (size_t i = 0; i < c.then.size(); ++i) {
      b->NextState();
      seen.push_back(b->state.Value());
    }
    EXPECT_EQ(seen, c.then) << c.sprites << " sprites from " << c.from;
    Object::DestroyNow(b->gameObject());
  }
}

TEST_F(NokButtonTest, StatesPastTheSpritesBrightenTheStartColourWithFullAlpha) {
  // In the brightened rows each colour channel is the start value times (state + 1), so red goes
  // 0.2, 0.4, 0.6, and alpha becomes 1 instead of 0.4. The dark start keeps the largest result at
  // 0.6, below full brightness, so no limit at 1 can hide a wrong factor.
  const Color start{0.2f, 0.15f, 0.1f, 0.4f};
  NokButton* none = AddImageButton("none", [](NokButton&) {}, start);
  NokButton* one = AddImageButton("one", [](NokButton& nb) { nb.sprites = MakeSprites(1); }, start);

  struct Step {
    int state;
    Color none, one;
  };
  const std::vector<Step> steps = {
      {0, {0.2f, 0.15f, 0.1f, 1}, start},          // one: sprite 0, colour untouched
      {1, {0.4f, 0.3f, 0.2f, 1}, {0.4f, 0.3f, 0.2f, 1}},
      {2, {0.6f, 0.45f, 0.3f, 1}, {0.6f, 0.45f, 0.3f, 1}},
  };
  // The expected colours are decimal fractions that floats hold only approximately, so channels
  // are compared with a small tolerance.
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
           std::abs(a.a - b.a) < 1e-5f;
  };
  for (const Step& s : steps) {
    none->state.SetValue(s.state);
    one->state.SetValue(s.state);
    const Color gotNone = ImageOf(none)->color, gotOne = ImageOf(one)->color;
    EXPECT_TRUE(near(gotNone, s.none)) << "no sprites, state " << s.state << ": " << gotNone.r << " " << gotNone.a;
    EXPECT_TRUE(near(gotOne, s.one)) << "one sprite, state " << s.state << ": " << gotOne.r << " " << gotOne.a;
  }
  // After state 2 the only sprite is still on show; past the list, just the colour changes.
  EXPECT_EQ(ImageOf(one)->sprite->name(), "s0");
}

TEST_F(NokButtonTest, TheStartColourIsTakenOnceSoLaterEnablesDoNotCompound) {
  NokButton* b = AddImageButton("c", [](NokButton& nb) { nb.state.SetValue(1); }, Color{0.25f, 0.25f, 0.25f, 1});
  // State 1 doubles the start value, 0.25 to 0.5. If the second enable took the shown 0.5 as its
  // start, the result would be 1.
  EXPECT_FLOAT_EQ(ImageOf(b)->color.r, 0.5f);
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(ImageOf(b)->color.r, 0.5f) << "the shown colour is not taken as a new start colour";
}

// ---- Registry and filtered streams ------------------------------------------------------------

TEST_F(NokButtonTest, GetButtonFindsAButtonOnAnInactiveObjectAndRegistersIt) {
  // The registry is shared by all buttons, so it is emptied first to make the sizes below count
  // only this test's lookups.
  NokButton::listObject().clear();
  NokButton* hidden = AddImageButton("settings");
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(NokButton::GetButton("settings"), hidden);
  ASSERT_EQ(NokButton::listObject().size(), 1u);
  EXPECT_EQ(NokButton::listObject()[0].Get(), hidden);
  EXPECT_EQ(NokButton::GetButton("settings"), hidden);
  EXPECT_EQ(NokButton::listObject().size(), 1u) << "found in the registry the second time";
}

TEST_F(NokButtonTest, ADestroyedRegisteredButtonCountsAsNotFoundAndTheSearchRunsAgain) {
  NokButton::listObject().clear();
  NokButton* first = AddImageButton("dup");
  ASSERT_EQ(NokButton::GetButton("dup"), first);
  // The lookup above has already found this button by name. The next one must not return the
  // destroyed object but find the new button that carries the same name.
  Object::DestroyNow(first->gameObject());
  NokButton* second = AddImageButton("dup");
  EXPECT_EQ(NokButton::GetButton("dup"), second);
}

TEST_F(NokButtonTest, GetButtonForAMissingNameLogsTheNameAndReturnsNothing) {
  audio_test::LogRecorder log;
  // A button with another name exists, so the lookup fails on the name and not because there are
  // no buttons.
  AddImageButton("play");
  EXPECT_EQ(NokButton::GetButton("nope"), nullptr);
  EXPECT_THAT(log.lines, ::testing::Contains("Кнопки с именем <b>nope</b> не существует"));
}

TEST_F(NokButtonTest, GetButtonIgnoresButtonsOfTemplates) {
  GameObject* stored = GameObject::Create("stored", SceneManager::TemplateStore(), true);
  stored->AddComponent<NokButton>()->nameObject = "tpl";
  EXPECT_EQ(NokButton::GetButton("tpl"), nullptr);
}

TEST_F(NokButtonTest, AsObservableRunsItsActionForButtonsOfThatNameOnly) {
  NokButton* play = AddImageButton("as_play", [](NokButton& nb) { nb.id = 7; });
  NokButton* more = AddImageButton("as_more");
  // Both buttons start at the same centre. Moving one 400 units away keeps the two 200-unit
  // squares apart, so each tap reaches the button it is meant for.
  dynamic_cast<RectTransform*>(more->transform())->anchoredPosition = {0, 400};
  // The subscription lasts for the process, so what it writes to must too.
  auto ids = std::make_shared<std::vector<int>>();
  NokButton::AsObservable("as_play", [ids](NokButton* b) { ids->push_back(b->id); });
  Tap(play->gameObject());
  Tap(more->gameObject());
  Tap(play->gameObject());
  // The id 7 appears twice, for the first and third taps. The tap on the other button shows up
  // only in `clicked`.
  EXPECT_EQ(*ids, (std::vector<int>{7, 7}));
  EXPECT_EQ(clicked, (Strings{"as_play", "as_more", "as_play"}));
}

}  // namespace

namespace {

// Adds nothing of its own; it reuses the button makers and click record under a separate suite
// name.
class NokButtonGroupTest : public NokButtonTest {};

TEST_F(NokButtonGroupTest, ButtonsBelowAGroupThatIsNotInteractableTakeNoClicks) {
  NokButton* image = AddImageButton("image_button");
  NokButton* engine = AddEngineButton("engine_button", false);
  GameObject* screen = AddObject("screen");
  screen->SetActive(true);
  auto* group = screen->AddComponent<CanvasGroup>();
  // The buttons were enabled before they came under the group and are not enabled again, so the
  // group has to take effect on buttons that are already live.
  image->transform()->SetParent(screen->transform());
  engine->transform()->SetParent(screen->transform());
  // The same buttons are tapped in both passes, refused first and accepted second, so switching
  // the group back on must be enough to restore clicks.
  for (bool interactable : {false, true}) {
    clicked.clear();
    group->interactable = interactable;
    Tap(image->gameObject());
    Tap(engine->gameObject());
    EXPECT_EQ(clicked.size(), interactable ? 2u : 0u) << "interactable " << interactable;
  }
}

}  // namespace
