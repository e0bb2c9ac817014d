// The toast: finding it, its fades on real time, its countdown on game time.
#include "kit/ui/NokToast.h"

#include <gmock/gmock.h>

#include <string>

#include "kit/ui/KitUiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

using kit_test::KitUiTest;
using kit_test::Strings;

// `group` and `text` point at the parts of the toast added last, so a test with two toasts must
// finish with the first before adding the second.
class NokToastTest : public KitUiTest {
 protected:
  // A toast with its canvas group, and its text on an active child; inactive, as authored.
  NokToast* AddToast(const std::string& name = "toast") {
    GameObject* go = AddObject(name, {800, 150});
    group = go->AddComponent<CanvasGroup>();
    GameObject* label = AddObject("label", {800, 150}, {}, go->transform());
    text = label->AddComponent<Text>();
    label->SetActive(true);
    return go->AddComponent<NokToast>();
  }
  float Alpha() const { return group->alpha; }

  CanvasGroup* group = nullptr;
  Text* text = nullptr;
};

// The timeline checked here: faded in by 0.25 s, fully visible until 1 s, faded out by 1.25 s.
TEST_F(NokToastTest, ShowFadesInStaysFadesOutAndLeavesTheToastActiveAtAlphaZero) {
  NokToast* toast = AddToast();
  Silence();
  NokToast::Show("Cannot add more objects");
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  EXPECT_EQ(text->text, "Cannot add more objects");
  EXPECT_EQ(Sounding(), Strings{"error"});
  // No frame has run yet, so the call itself must set the alpha to 0 before the fade-in begins.
  EXPECT_EQ(Alpha(), 0);
  // The wide bounds only ask that the fade is under way, not how far it has come.
  Run(0.1);
  EXPECT_GT(Alpha(), 0.05f);
  EXPECT_LT(Alpha(), 0.95f);
  Run(0.15);
  EXPECT_EQ(Alpha(), 1);
  Run(0.7);  // 0.95 s after the call
  EXPECT_EQ(Alpha(), 1);
  Run(0.15);  // the fade-out started at 1 s
  EXPECT_LT(Alpha(), 0.9f);
  Run(0.15);
  EXPECT_EQ(Alpha(), 0);
  // Alpha alone hides the toast at the end; the object is not switched off.
  EXPECT_TRUE(toast->gameObject()->activeSelf());
}

TEST_F(NokToastTest, ASecondToastHalfASecondLaterReplacesTheFirstAndItsFadeOut) {
  AddToast();
  NokToast::Show("first");
  Run(0.5);
  ASSERT_EQ(Alpha(), 1);
  NokToast::Show("second");
  EXPECT_EQ(text->text, "second");
  EXPECT_EQ(Alpha(), 0) << "the fade-in starts again";
  Run(0.25);
  EXPECT_EQ(Alpha(), 1);
  Run(0.5);  // 1.25 s after the first call: its fade-out would have run by now
  EXPECT_EQ(Alpha(), 1);
  // Still inside the second toast's own full second, which counts from its own call and not from
  // the first.
  Run(0.15);  // 0.9 s after the second call
  EXPECT_EQ(Alpha(), 1);
  Run(0.35);  // 1.25 s after the second call
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(NokToastTest, ANewToastDuringAFadeOutIsNotDimmedByIt) {
  AddToast();
  NokToast::Show("first");
  Run(1.1);  // the first fade-out is half way
  NokToast::Show("second");
  // Enough for a full fade-in. If the first fade-out were still writing, it would pull the alpha
  // back towards 0.
  Run(0.25);
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(NokToastTest, AtTimeScaleZeroTheToastFadesInButWaitsForGameTimeToFadeOut) {
  AddToast();
  Time::timeScale = 0;
  NokToast::Show("paused");
  Run(0.25);
  EXPECT_EQ(Alpha(), 1) << "the fade-in runs on real time";
  // Three real seconds, well past the one-second countdown, which has not moved because game time
  // stands still.
  Run(3);
  EXPECT_EQ(Alpha(), 1) << "the countdown runs on game time";
  Time::timeScale = 1;
  // The countdown starts only now, so 0.9 s is still before the fade-out and the next 0.35 s carry
  // it past the end at 1.25 s.
  Run(0.9);
  EXPECT_EQ(Alpha(), 1);
  Run(0.35);
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(NokToastTest, AToastNeverShownHidesAtItsFirstFrameAndOneShownBeforeStaysVisible) {
  NokToast* quiet = AddToast("quiet");
  // Enabled without any message, which is the case the toast answers by switching itself off.
  quiet->gameObject()->SetActive(true);
  Frame();
  EXPECT_FALSE(quiet->gameObject()->activeSelf());

  Object::DestroyNow(quiet->gameObject());
  NokToast* early = AddToast("early");
  early->gameObject()->SetActive(true);
  // The message arrives after the enable but before the first frame, so that frame must not hide
  // the toast.
  early->ShowToast("before the first frame");
  Run(0.25);
  EXPECT_TRUE(early->gameObject()->activeSelf());
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(NokToastTest, ShowTakesAToastInALoadedSceneNotATemplateAndSaysWhenThereIsNone) {
  audio_test::LogRecorder log;
  GameObject* stored = GameObject::Create("stored", SceneManager::TemplateStore(), true);
  auto* storedGroup = stored->AddComponent<CanvasGroup>();
  stored->AddComponent<NokToast>();
  NokToast::Show("nobody");
  EXPECT_THAT(log.lines, ::testing::Contains("Не могу найти toast"));
  // Show sets a toast's alpha to 0 as it starts, so a value of 1 means this one was not touched.
  EXPECT_EQ(storedGroup->alpha, 1) << "the template's toast was not prepared";

  // Emptied so that the check below sees only what the second call logs.
  log.lines.clear();
  NokToast* toast = AddToast();
  // The toast is still inactive here, so the search has to find inactive objects too.
  NokToast::Show("somebody");
  EXPECT_THAT(log.lines, ::testing::Not(::testing::Contains("Не могу найти toast")));
  EXPECT_EQ(text->text, "somebody");
  EXPECT_TRUE(toast->gameObject()->activeSelf());
}

TEST_F(NokToastTest, TheCountdownEndsWithoutEffectWhenTheToastIsDisabled) {
  NokToast* toast = AddToast();
  NokToast::Show("gone");
  Run(0.5);
  toast->gameObject()->SetActive(false);
  // This reaches 1.5 s after the call, when an undisturbed toast would have faded out completely.
  Run(1.0);
  EXPECT_EQ(Alpha(), 1) << "no fade-out ran";
}

}  // namespace
