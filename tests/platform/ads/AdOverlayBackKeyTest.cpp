/*
 * Sends the back key to an advertisement lying over a game screen and checks who reacts to it.
 * Each case opens an ad, waits some frames, presses the key for one frame, then compares the
 * watcher's count, the current overlay and the number of close callbacks. A rewarded ad closes at
 * once, an interstitial only after its countdown. In both, the key stays hidden from the game, and
 * the last test shows that it comes back once the ad is gone. Input state is static, so it is
 * reset around each test.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "SimNetworkFixture.h"

namespace {

using adsdk::AdKind;
using adsdk::AdOverlay;

// A screen of the game under the ad: counts the frames in which it saw the back key.
class BackKeyWatcher : public Component {
  GLASSFUL_COMPONENT(BackKeyWatcher)
 public:
  int heard = 0;
  void Update() override {
    // A single condition for both keys, so a frame in which the phone's key also reads as Escape
    // counts once.
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back)) ++heard;
  }
};

struct BackKeyCase {
  const char* name;
  AdKind kind;
  int framesBeforeBack;  // the countdown is 2 s
  bool phoneBackKey;     // the phone's back key, which also reads as Escape
  bool closes;
};

class AdOverlayBackKeyTest : public SimNetworkTest, public ::testing::WithParamInterface<BackKeyCase> {
 protected:
  void SetUp() override {
    SimNetworkTest::SetUp();
    Input::Reset();
    watcher = GameObject::Create("game_screen")->AddComponent<BackKeyWatcher>();
  }
  void TearDown() override {
    Input::Reset();
    SimNetworkTest::TearDown();
  }

  AdOverlay* OpenAd(AdKind kind) {
    AdOverlay::Request request;
    request.network = "AdMob";
    request.kind = kind;
    request.countdownSeconds = 2;
    // Counts the calls, so closing twice would show up as well as not closing.
    request.onClose = [this](bool) { ++closes; };
    return AdOverlay::Open(std::move(request));
  }

  // One frame in which the back key goes down, as the host's input phase reports it.
  static void BackKeyFrame(bool phoneBackKey = false) {
    if (phoneBackKey) Input::OnKey(KeyCode::Back, true);
    // Press and release both arrive before the frame begins, as with a quick tap, and the key must
    // still read as pressed in that frame.
    Input::OnKey(KeyCode::Escape, true);
    Input::OnKey(KeyCode::Escape, false);
    if (phoneBackKey) Input::OnKey(KeyCode::Back, false);
    Input::BeginFrame();
    Frame();
    // Starts the next input frame, so the press does not linger into later frames.
    Input::BeginFrame();
  }

  BackKeyWatcher* watcher = nullptr;
  int closes = 0;
};

TEST_P(AdOverlayBackKeyTest, TheAdTakesTheBackKeyAndActsAsItsCloseButton) {
  const BackKeyCase& c = GetParam();
  ASSERT_NE(OpenAd(c.kind), nullptr);
  Frames(c.framesBeforeBack);
  BackKeyFrame(c.phoneBackKey);

  // Holds for the cases where the ad stays open too: during the countdown the key is swallowed,
  // not passed on.
  EXPECT_EQ(watcher->heard, 0) << "the game saw the back key through the ad";
  EXPECT_EQ(AdOverlay::Current() == nullptr, c.closes);
  EXPECT_EQ(closes, c.closes ? 1 : 0);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdOverlayBackKeyTest,
    ::testing::Values(BackKeyCase{"RewardedAtOnce", AdKind::Rewarded, 1, false, true},
                      BackKeyCase{"RewardedPhoneBackKey", AdKind::Rewarded, 1, true, true},
                      BackKeyCase{"InterstitialDuringCountdown", AdKind::Interstitial, 30, false, false},
                      BackKeyCase{"InterstitialPhoneBackKeyDuringCountdown", AdKind::Interstitial, 30, true, false},
                      BackKeyCase{"InterstitialAfterCountdown", AdKind::Interstitial, 130, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimNetworkTest, TheBackKeyReachesTheGameAgainOnceTheAdIsClosed) {
  // This test uses the plain network fixture, which is why it resets the input itself at both
  // ends.
  Input::Reset();
  auto* watcher = GameObject::Create("game_screen")->AddComponent<BackKeyWatcher>();
  AdOverlay::Request request;
  request.kind = AdKind::Rewarded;
  request.countdownSeconds = 2;
  ASSERT_NE(AdOverlay::Open(std::move(request)), nullptr);
  Frame();
  ASSERT_TRUE(TapClose());
  ASSERT_EQ(AdOverlay::Current(), nullptr);
  // Lets frames pass after the close, so the key arrives when the overlay is well gone.
  Frames(2);

  Input::OnKey(KeyCode::Escape, true);
  Input::OnKey(KeyCode::Escape, false);
  Input::BeginFrame();
  Frame();
  EXPECT_EQ(watcher->heard, 1);
  Input::Reset();
}

}  // namespace
