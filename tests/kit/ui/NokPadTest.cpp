// The sliding panel: its states, jumps and slides, the sounds of its buttons.
#include "kit/ui/NokPad.h"

#include <string>
#include <vector>

#include "kit/ui/KitUiFixture.h"

namespace {

using kit_test::KitUiTest;
using kit_test::Strings;

// The two positions share x and lie 1300 apart in y, so a slide shows only as a change in y.
const Vector2 kShown{0, 100};
const Vector2 kHidden{0, -1200};

// AddPad builds a pad whose host object is separate from the panel it moves, then binds it, so
// each test starts from a known hidden or shown state. Tests call the show and hide methods,
// advance time with Run, and compare isShow, isOpen, the panel's active flag and its position
// through ExpectLook. During a slide the two flags differ or lag behind the position, so the
// moment of each check matters.
class NokPadTest : public KitUiTest {
 protected:
  // A pad on its own object driving a panel rectangle; bound and hidden at once.
  NokPad* AddPad(int showType = 1, int hideType = 1, bool showOnEnable = false) {
    GameObject* panel = AddObject("panel", {600, 400});
    panel->SetActive(true);
    GameObject* host = AddObject("pad_host");
    auto* pad = host->AddComponent<NokPad>();
    // The panel is on another object, so the pad can switch it off without switching off itself.
    pad->padRect = dynamic_cast<RectTransform*>(panel->transform());
    pad->showType = showType;
    pad->hideType = hideType;
    pad->isShowOnEnable = showOnEnable;
    pad->showV3 = {kShown.x, kShown.y, 7};
    pad->hideV3 = {kHidden.x, kHidden.y, 7};
    host->SetActive(true);
    // The binding is made by this direct call, after the fields are set and the host is active;
    // the tests rely on the result as soon as it returns.
    pad->OnEnableInScene();
    return pad;
  }

  struct Look {
    bool isShow, isOpen, active;
    Vector2 position;
  };
  static Look LookOf(NokPad* pad) {
    return {pad->isShow.Value(), pad->isOpen.Value(), pad->padRect->gameObject()->activeSelf(),
            pad->padRect->anchoredPosition};
  }
  static void ExpectLook(NokPad* pad, bool isShow, bool isOpen, Vector2 position, const std::string& when) {
    const Look l = LookOf(pad);
    EXPECT_EQ(l.isShow, isShow) << when;
    EXPECT_EQ(l.isOpen, isOpen) << when;
    EXPECT_EQ(l.active, isShow) << when << ": the rectangle is active exactly while isShow";
    EXPECT_NEAR(l.position.x, position.x, 0.01f) << when;
    EXPECT_NEAR(l.position.y, position.y, 0.01f) << when;
  }
};

TEST_F(NokPadTest, TheStatesOfASlideInAndASlideOut) {
  NokPad* pad = AddPad();
  ExpectLook(pad, false, false, kHidden, "bound and hidden");

  Silence();
  // With -1 the pad uses its own showType, here 1, which slides.
  pad->BtnShow(-1);
  EXPECT_EQ(Sounding(), Strings{"popupOpen"});
  ExpectLook(pad, true, false, kHidden, "sliding in, before the first frame");
  Run(0.15);
  const float midway = pad->padRect->anchoredPosition.y;
  // Halfway through the 0.3 s only a position strictly between the ends is required, so the test
  // does not depend on the easing curve.
  EXPECT_GT(midway, kHidden.y + 1);
  EXPECT_LT(midway, kShown.y - 1);
  EXPECT_FALSE(pad->isOpen.Value());
  Run(0.15);
  ExpectLook(pad, true, true, kShown, "shown after 0.3 s");

  Silence();
  pad->BtnShow(-1);  // on the open pad: slides it out
  // BtnShow plays the opening sound even when, as here, it closes the pad.
  EXPECT_EQ(Sounding(), Strings{"popupOpen"});
  Run(0.15);
  EXPECT_TRUE(pad->isShow.Value());
  EXPECT_TRUE(pad->isOpen.Value()) << "still open while it slides out";
  EXPECT_LT(pad->padRect->anchoredPosition.y, kShown.y - 1);
  Run(0.15);
  ExpectLook(pad, false, false, kHidden, "hidden after the slide-out");
}

TEST_F(NokPadTest, JumpsGoStraightToShownAndHiddenAndOtherTypesDoNothing) {
  NokPad* pad = AddPad(0, 0);
  pad->Show(0);
  ExpectLook(pad, true, true, kShown, "Show(0)");
  // Type 2 is neither the jump (0) nor the slide (1), so the open pad must stay exactly as it is.
  pad->Hide(2);
  ExpectLook(pad, true, true, kShown, "Hide(2)");
  Silence();
  pad->BtnHide(0);
  EXPECT_EQ(Sounding(), Strings{"popupClose"});
  ExpectLook(pad, false, false, kHidden, "BtnHide(0)");
  pad->Show(2);
  // Longer than the 0.3 s of a slide, so a slide started by mistake would have finished and shown
  // up.
  Run(0.5);
  ExpectLook(pad, false, false, kHidden, "Show(2)");
  pad->BtnShow(-1);  // showType 0
  ExpectLook(pad, true, true, kShown, "BtnShow(-1) with showType 0");
}

TEST_F(NokPadTest, ShowOnEnableShowsAtOnce) {
  NokPad* pad = AddPad(1, 1, true);
  ExpectLook(pad, true, true, kShown, "isShowOnEnable");
}

TEST_F(NokPadTest, BtnHideWithMinusOneSlidesByHideType) {
  NokPad* pad = AddPad(0, 1);
  pad->Show(0);
  Silence();
  pad->BtnHide(-1);
  EXPECT_EQ(Sounding(), Strings{"popupClose"});
  // No time has passed since the call, so flags and position are still those of the open pad.
  ExpectLook(pad, true, true, kShown, "the slide-out has just begun");
  Run(0.3);
  ExpectLook(pad, false, false, kHidden, "slid out");
}

TEST_F(NokPadTest, ASlidingShowWhileSlidingOutRestartsTheSlideOut) {
  NokPad* pad = AddPad();
  pad->Show(0);
  pad->Hide(1);
  Run(0.15);
  pad->Show(1);  // still open: hides again, from where it stands
  // The first slide-out would have ended at 0.3 s. It is now 0.35 s, and the restarted one, begun
  // at 0.15 s, ends at 0.45 s.
  Run(0.2);
  EXPECT_TRUE(pad->isShow.Value()) << "the restarted slide-out takes its full 0.3 s";
  Run(0.1);
  ExpectLook(pad, false, false, kHidden, "after the restarted slide-out");
}

TEST_F(NokPadTest, AJumpEndsARunningSlideSoItCannotUndoTheJumpLater) {
  NokPad* pad = AddPad();
  pad->Show(1);
  Run(0.1);
  pad->Hide(0);
  // Runs past the moment when the cancelled slide-in would have finished and marked the pad as
  // open.
  Run(0.4);
  ExpectLook(pad, false, false, kHidden, "a slide-in cut short by a jump");

  pad->Show(0);
  pad->Hide(1);
  Run(0.1);
  pad->Show(0);
  Run(0.4);
  ExpectLook(pad, true, true, kShown, "a slide-out cut short by a jump");
}

TEST_F(NokPadTest, ADisabledPadNoLongerDrivesTheRectangleUntilBoundAgain) {
  NokPad* pad = AddPad(0, 0);
  pad->SetEnabled(false);
  pad->Show(0);
  EXPECT_TRUE(pad->isShow.Value());
  // The value changed while the pad was disabled, so the flag is ahead of the rectangle until the
  // pad is bound again.
  EXPECT_FALSE(pad->padRect->gameObject()->activeSelf());
  pad->SetEnabled(true);
  pad->BtnShow(0);  // binds again
  EXPECT_TRUE(pad->padRect->gameObject()->activeSelf());
}

}  // namespace
