// The named multi-state animator: the state-0 look, moves into states with their markers,
// hiding at the end of a move into a hidden state, interruptions, and the static addressing.
#include "NokAnimatorFixture.h"
#include "kit/ui/NokUIAnimator.h"
#include "platform/ui/Image.h"

namespace {

using State = NokUIAnimator::State;
constexpr tween::Ease kLinear = tween::Ease::Linear;
const Vector3 kOne{1, 1, 1};

// Off to the side and hidden, then shown in the centre: the layout of a screen's panel.
std::vector<State> PanelStates(float hideTime = 0.3f, float showTime = 0.3f) {
  return {State(hideTime, {-500, 0}, kOne, Color::White(), kLinear, false, {}),
          State(showTime, {0, 0}, kOne, Color::White(), kLinear, true, {})};
}

class NokUIAnimatorTest : public KitAnimTest {
 protected:
  // An animator on an inactive object with an image; `enable` activates it.
  NokUIAnimator* MakeAnimator(const std::string& name, std::vector<State> states, bool enable) {
    RectTransform* rt = InactiveRect(name);
    rt->anchoredPosition = {123, 45};
    rt->gameObject()->AddComponent<Image>();
    auto* anim = rt->gameObject()->AddComponent<NokUIAnimator>();
    anim->nameAnimator = name;
    anim->stateList = std::move(states);
    if (enable) rt->gameObject()->SetActive(true);
    return anim;
  }
  static Vector2 Pos(const NokUIAnimator* a) {
    return dynamic_cast<RectTransform*>(a->transform())->anchoredPosition;
  }
  static bool Shown(const NokUIAnimator* a) { return a->gameObject()->activeSelf(); }
};

}  // namespace

TEST_F(NokUIAnimatorTest, ScreenPanelGoesToTheSideShowsInTheCentreAndHidesAtTheEndOfItsWayBack) {
  NokUIAnimator* panel = MakeAnimator("start", PanelStates(), false);

  NokUIAnimator::SetDefault("start");  // never enabled: still put at the side at once
  ExpectNear(Pos(panel), {-500, 0}, 1e-4f);
  EXPECT_FALSE(Shown(panel));

  NokUIAnimator::SetState("start", 1);
  EXPECT_TRUE(Shown(panel));
  EXPECT_TRUE(panel->isDefualt);
  ExpectNear(Pos(panel), {-500, 0}, 1e-4f);
  Seconds(0.15f);
  ExpectNear(Pos(panel), {-250, 0}, 1.f, "halfway in");
  Seconds(0.2f);
  ExpectNear(Pos(panel), {0, 0}, 1e-3f);
  EXPECT_TRUE(Shown(panel));

  NokUIAnimator::SetState("start", 0);
  Seconds(0.15f);
  ExpectNear(Pos(panel), {-250, 0}, 1.f, "halfway out");
  EXPECT_TRUE(Shown(panel)) << "hidden only once the move has ended";
  Seconds(0.2f);
  ExpectNear(Pos(panel), {-500, 0}, 1e-3f);
  EXPECT_FALSE(Shown(panel));
  EXPECT_TRUE(errors.empty());
}

TEST_F(NokUIAnimatorTest, MarkerValuesLeaveTheirPartAloneWithinTheVectorTolerance) {
  struct Case {
    const char* what;
    Vector2 pos;
    Vector3 scale;
    Color color;
    bool moves, scales, tints;
  };
  const Case cases[] = {
      {"exact markers", {-1, -1}, {-1, -1, -1}, {0, 0, 0, 0}, false, false, false},
      {"within tolerance", {-1 + 5e-6f, -1}, {-1, -1 - 5e-6f, -1}, {0, 0, 0, 5e-6f}, false, false, false},
      {"just outside", {-1 - 2e-5f, -1}, {-1, -1, -1 - 2e-5f}, {0, 0, 2e-5f, 0}, true, true, true},
      {"plain values", {300, -40}, {0.5f, 0.5f, 1}, {1, 0, 0, 1}, true, true, true},
  };
  const Vector2 startPos{10, 20};
  const Vector3 startScale{2, 2, 2};
  const Color startColor{0.5f, 0.5f, 0.5f, 1};
  for (const Case& c : cases) {
    tween::KillAll();
    // State 1 hides its object: only a real move may do that.
    NokUIAnimator* anim = MakeAnimator(c.what,
                                       {State(0.2f, startPos, startScale, startColor, kLinear, true, {}),
                                        State(0.2f, c.pos, c.scale, c.color, kLinear, false, {})},
                                       true);
    NokUIAnimator::SetState(c.what, 1);
    Seconds(0.5f);
    const Vector2 pos = Pos(anim);
    const Vector3 scale = anim->transform()->localScale();
    const Color color = anim->GetComponent<Image>()->color;
    ExpectNear(pos, c.moves ? c.pos : startPos, 1e-6f, c.what);
    EXPECT_EQ(scale, c.scales ? c.scale : startScale) << c.what;
    EXPECT_EQ(color, c.tints ? c.color : startColor) << c.what;
    EXPECT_EQ(Shown(anim), !c.moves) << c.what;
  }
}

TEST_F(NokUIAnimatorTest, AChangeDuringAChangeStartsFromWhereTheFirstStood) {
  // Out takes 1 s, in 0.3 s: an out-move that kept running would win in the end.
  NokUIAnimator* panel = MakeAnimator("choose", PanelStates(1.f, 0.3f), true);
  NokUIAnimator::SetState("choose", 1);
  Seconds(0.5f);
  ExpectNear(Pos(panel), {0, 0}, 1e-3f);

  NokUIAnimator::SetState("choose", 0);
  Seconds(0.5f);
  ExpectNear(Pos(panel), {-250, 0}, 1.f);
  NokUIAnimator::SetState("choose", 1);
  Frames(1);
  const float x = Pos(panel).x;
  EXPECT_GT(x, -250.f) << "no jump back to the side";
  EXPECT_LT(x, -220.f) << "no jump to the centre";
  Seconds(0.4f);
  ExpectNear(Pos(panel), {0, 0}, 1e-3f);
  Seconds(1.f);
  ExpectNear(Pos(panel), {0, 0}, 1e-3f);
  EXPECT_TRUE(Shown(panel)) << "the stopped move into the hidden state must not hide it";
}

TEST_F(NokUIAnimatorTest, SetStateWakesAnInactiveAnimator) {
  // Never enabled: the first enable lays out state 0, then the new state takes over.
  NokUIAnimator* fresh = MakeAnimator("fresh", PanelStates(), false);
  NokUIAnimator::SetState("fresh", 1);
  EXPECT_TRUE(Shown(fresh));
  ExpectNear(Pos(fresh), {-500, 0}, 1e-4f);
  Seconds(0.5f);
  ExpectNear(Pos(fresh), {0, 0}, 1e-3f);

  // Enabled before and switched off from outside while shown: waking it re-enters the state
  // it holds without laying out state 0 again.
  fresh->gameObject()->SetActive(false);
  NokUIAnimator::SetState("fresh", 1);
  EXPECT_TRUE(Shown(fresh));
  ExpectNear(Pos(fresh), {0, 0}, 1e-4f);
  Seconds(0.5f);
  ExpectNear(Pos(fresh), {0, 0}, 1e-4f);
  EXPECT_TRUE(Shown(fresh));
}

TEST_F(NokUIAnimatorTest, SettingTheHeldStateStartsNothing) {
  NokUIAnimator* panel = MakeAnimator("held", PanelStates(), true);
  Seconds(0.5f);  // the enable's move into state 0 ends and hides it
  EXPECT_FALSE(Shown(panel));
  NokUIAnimator::SetState("held", 1);
  Seconds(0.5f);
  ASSERT_EQ(tween::PlayingCount(), 0);

  NokUIAnimator::SetState("held", 1);
  EXPECT_EQ(tween::PlayingCount(), 0);
  NokUIAnimator::SetDefault("held");  // a real change: 1 -> 0
  ExpectNear(Pos(panel), {-500, 0}, 1e-4f);
  EXPECT_GT(tween::PlayingCount(), 0);
  Seconds(0.5f);
  panel->gameObject()->SetActive(true);
  Seconds(0.5f);
  tween::KillAll();
  NokUIAnimator::SetDefault("held");  // already at 0
  EXPECT_EQ(tween::PlayingCount(), 0);
}

TEST_F(NokUIAnimatorTest, AllAnimatorsOfANameAreReachedAndOthersAreNot) {
  NokUIAnimator* a = MakeAnimator("menu", PanelStates(), true);
  NokUIAnimator* b = MakeAnimator("menu", PanelStates(), false);
  NokUIAnimator* other = MakeAnimator("other", PanelStates(), true);
  Seconds(0.5f);
  NokUIAnimator::SetState("menu", 1);
  NokUIAnimator::SetState("nobody", 1);
  NokUIAnimator::SetDefault("nobody");
  Seconds(0.5f);
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Shown(b));
  EXPECT_FALSE(Shown(other));
  EXPECT_EQ(other->state.Value(), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(NokUIAnimatorTest, StatesWithoutAnEntryAreRefusedWithAnError) {
  NokUIAnimator* panel = MakeAnimator("panel", PanelStates(), true);
  NokUIAnimator::SetState("panel", 1);
  Seconds(0.5f);
  for (int bad : {2, -1}) {
    errors.clear();
    NokUIAnimator::SetState("panel", bad);
    EXPECT_EQ(errors.size(), 1u) << bad;
    Seconds(0.5f);
    ExpectNear(Pos(panel), {0, 0}, 1e-4f);
    EXPECT_TRUE(Shown(panel));
  }
  // A later valid state still works.
  NokUIAnimator::SetState("panel", 0);
  Seconds(0.5f);
  EXPECT_FALSE(Shown(panel));
}

TEST_F(NokUIAnimatorTest, AnAnimatorWithoutStatesTakesItsImageAndDoesNothingElse) {
  NokUIAnimator* empty = MakeAnimator("empty", {}, true);
  EXPECT_EQ(empty->image.Get(), empty->GetComponent<Image>());
  EXPECT_EQ(empty->rectTrans.Get(), empty->transform());
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(empty->isDefualt);
  EXPECT_FALSE(empty->state.HasObservers());
  NokUIAnimator::SetState("empty", 1);  // no subscription: no change, no further error
  NokUIAnimator::SetDefault("empty");
  EXPECT_EQ(errors.size(), 1u);
  ExpectNear(Pos(empty), {123, 45}, 1e-4f);
}

TEST_F(NokUIAnimatorTest, TheColourChangeUsesTheStateEaseAndDuration) {
  NokUIAnimator* fade = MakeAnimator("fade",
                                     {State(0.4f, {-1, -1}, {-1, -1, -1}, Color(1, 1, 1, 1), kLinear, true, {}),
                                      State(0.4f, {-1, -1}, {-1, -1, -1}, Color(1, 1, 1, 0), kLinear, true, {})},
                                     true);
  NokUIAnimator::SetState("fade", 1);
  Seconds(0.2f);
  EXPECT_NEAR(fade->GetComponent<Image>()->color.a, 0.5f, 0.02f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(fade->GetComponent<Image>()->color.a, 0.f);
  EXPECT_TRUE(Shown(fade));  // no move, so never hidden
}
