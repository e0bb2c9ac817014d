// The game screen's controls: the piece limit with its toast, the fruit pad's fades and its
// button's look, hiding the interface, the camera behind the glass, the pad's buttons kept or
// rebuilt at a restart, the shake hint and the hidden "nice" reward.
#include "ControlsFixture.h"
#include "ads/AdmobController.h"
#include "platform/ads/AdNetworks.h"
#include "kit/ui/NokButton.h"
#include "platform/input/Input.h"
#include "progress/NokAdsPopup.h"
#include "support/BackKey.h"
#include "support/TempDir.h"
#include "game/Fruit.h"
#include "game/FruitBtn.h"

namespace game_test {
namespace {

// Drives the game screen's controls through clicks, presses, piece events and direct writes to its
// observable values, then checks the result after a counted number of frames, 60 to the second.
// Every test builds the glass first, hands it to AddControls, and calls StartFull, which runs the
// frame where the screen starts and waits for the first fill. Tests that loop over cases call
// SetUp and TearDown themselves for a fresh engine, so both run once more than the framework's own
// pair and must bear being repeated.
TEST_F(ControlsTest, TheGlassTakesEightPiecesAndTheNinthShowsTheToast) {
  const Glass g = MakeGlass();
  const Controls c = AddControls(g);
  StartFull(g);
  for (int i = 0; i < 8; ++i) AddPiece(1);
  Frame();
  EXPECT_EQ(g.game->fruitCount.Value(), 8);
  EXPECT_EQ(PiecesInGlass(g), 8);
  EXPECT_EQ(c.toast->text, "");

  AddPiece(2);
  Frame();
  EXPECT_EQ(g.game->fruitCount.Value(), 8);
  EXPECT_EQ(PiecesInGlass(g), 8) << "no ninth piece";
  EXPECT_EQ(c.toast->text, "Cannot add more objects");

  // Only the count drops here, from 8 to 7; the piece's object stays under the fruits path. The
  // next piece therefore makes 9 children while the count returns to 8.
  PieceGone(1);  // one fell out of the glass
  EXPECT_EQ(g.game->fruitCount.Value(), 7);
  AddPiece(2);
  Frame();
  EXPECT_EQ(g.game->fruitCount.Value(), 8);
  EXPECT_EQ(PiecesInGlass(g), 9) << "the piece that fell out destroys itself, not the game screen";
}

// The timeout flag serves as the probe: it is set to true before each piece, and an offered
// interstitial clears it.
TEST_F(ControlsTest, AnAddedPieceOffersAnInterstitialAndARefusedOneDoesNot) {
  auto* ads = GameObject::Create("AdmobController")->AddComponent<Ads::AdmobController>();
  const Glass g = MakeGlass();
  AddControls(g);
  // A banner is placed by hand before the start, so that finding it gone afterwards shows the
  // start removed it.
  ads->bannerView = adsdk::AdMob().CreateBannerView("banner", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  StartFull(g);
  EXPECT_EQ(ads->bannerView, nullptr) << "the game screen shows no banner";
  // With the limit lowered to one, the first piece is taken and the second is already refused.
  g.game->maxFruitCount = 1;
  ads->timeout = true;
  AddPiece(1);
  EXPECT_FALSE(ads->timeout) << "offered";
  ads->timeout = true;
  AddPiece(1);
  EXPECT_TRUE(ads->timeout) << "a full glass offers nothing";
  // The instance pointer is static and outlives this test's objects, so it is cleared by hand.
  Ads::AdmobController::instance = nullptr;
}

// The count stops at zero instead of going to -1 when a piece is reported gone that was never
// counted.
TEST_F(ControlsTest, APieceGoneFromAnEmptyGlassLeavesTheCountAtZero) {
  const Glass g = MakeGlass();
  AddControls(g);
  StartFull(g);
  PieceGone(0);
  EXPECT_EQ(g.game->fruitCount.Value(), 0);
}

TEST_F(ControlsTest, AnAddedPieceFallsFromAboveTheGlassAsTheFruitOfThatNumber) {
  const Glass g = MakeGlass();
  AddControls(g);
  StartFull(g);
  AddPiece(4);
  ASSERT_EQ(PiecesInGlass(g), 1);
  GameObject* piece = g.fruits->gameObject()->children().front().get();
  EXPECT_TRUE(piece->activeSelf());
  ASSERT_NE(piece->GetComponent<Fruit>(), nullptr);
  EXPECT_EQ(piece->GetComponent<Fruit>()->num, 4);
  // No frame has run since the piece was added, so this is its exact starting place, 800 units
  // above the origin of the fruits path.
  EXPECT_EQ(piece->transform()->localPosition(), (Vector3{0, 800, 0}));
}

TEST_F(ControlsTest, OpeningAndClosingThePadQuicklyCompletesEachFadeAndEndsClosed) {
  const Glass g = MakeGlass();
  const Controls c = AddControls(g);
  StartFull(g);
  ASSERT_FALSE(c.pad->gameObject()->activeSelf());

  Click(c.padButton);  // open
  EXPECT_TRUE(g.game->isFruit.Value());
  EXPECT_TRUE(c.pad->gameObject()->activeSelf());
  // Three frames are 0.05 s, short enough to catch the fade strictly between its ends.
  Frames(3);
  EXPECT_GT(c.pad->alpha, 0);
  EXPECT_LT(c.pad->alpha, 1);

  Click(c.padButton);  // close, 0.05 s into the opening
  EXPECT_FLOAT_EQ(c.pad->alpha, 1) << "the opening fade jumped to its end first";
  Frames(3);
  // Completing the interrupted closing fade hides the pad, so the opening has to switch it on
  // after that for the next check to hold.
  Click(c.padButton);  // open again, mid-way through the closing
  EXPECT_TRUE(c.pad->gameObject()->activeSelf());
  Click(c.padButton);  // and close at once
  EXPECT_FALSE(g.game->isFruit.Value());
  // A third of a second, enough for the last closing fade to run out by itself.
  Frames(20);
  EXPECT_FLOAT_EQ(c.pad->alpha, 0);
  EXPECT_FALSE(c.pad->gameObject()->activeSelf()) << "the last fade hid the pad";
}

TEST_F(ControlsTest, ThePadButtonShowsWhetherThePadIsOpen) {
  const SpriteRef open = Sprite::Load("icon_fruit_pad");
  const SpriteRef closed = Sprite::Load("icon_hide_ui");
  struct Case {
    const char* what;
    std::vector<SpriteRef> sprites;
  };
  // Swapping pictures takes two sprites; with only one, the button keeps its picture and turns
  // half-transparent grey while the pad is closed.
  const Case cases[] = {{"two pictures", {open, closed}}, {"one picture: a colour instead", {open}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    const Glass g = MakeGlass();
    const Controls c = AddControls(g);
    // Set before StartFull, so the screen already has these pictures when it starts.
    g.game->fruitBtnSprites = k.sprites;
    StartFull(g);
    // The pad starts closed, so the first click opens it and the second closes it.
    for (bool isOpen : {true, false}) {
      Click(c.padButton);
      ASSERT_EQ(g.game->isFruit.Value(), isOpen);
      if (k.sprites.size() >= 2) {
        EXPECT_EQ(c.padButtonImage->sprite, isOpen ? open : closed);
        EXPECT_EQ(c.padButtonImage->color, Color::White());
      } else {
        EXPECT_EQ(c.padButtonImage->color, isOpen ? Color::White() : (Color{0.5f, 0.5f, 0.5f, 0.5f}));
      }
    }
    TearDown();
  }
}

TEST_F(ControlsTest, PressingTheHideButtonFadesTheInterfaceOutAndBackIn) {
  const Glass g = MakeGlass();
  const Controls c = AddControls(g);
  StartFull(g);
  EXPECT_FALSE(g.game->isHideUI.Value());
  EXPECT_TRUE(c.ui->interactable);

  Press(c.hide);  // on the press, not on a click
  EXPECT_TRUE(g.game->isHideUI.Value());
  // The interface stops taking input at the press itself, while its alpha only follows over the
  // next frames.
  EXPECT_FALSE(c.ui->interactable);
  Frames(20);
  EXPECT_FLOAT_EQ(c.ui->alpha, 0);

  Press(c.hide);
  EXPECT_FALSE(g.game->isHideUI.Value());
  EXPECT_TRUE(c.ui->interactable);
  EXPECT_FLOAT_EQ(c.ui->alpha, 0) << "fades in from nothing";
  // Nine frames are 0.15 s, which leaves the fade-in unfinished for the next press.
  Frames(9);
  Press(c.hide);  // hidden again in mid-fade: the fade-in is completed first
  EXPECT_FALSE(c.ui->interactable);
  Frames(20);
  EXPECT_FLOAT_EQ(c.ui->alpha, 0);
}

TEST_F(ControlsTest, TheCameraSwitchShowsThePictureThroughTheDrink) {
  struct Case {
    bool on;
    bool shown;
    float backAlpha;
  };
  const Case cases[] = {{true, true, 0.7f}, {false, false, 1.f}};
  const Glass g = MakeGlass();
  const Controls c = AddControls(g);
  StartFull(g);
  for (const Case& k : cases) {
    // No frame runs between the write and the checks: the screen must follow the preference at
    // once.
    NokPreferences::cameraEnabled().SetValue(k.on);
    EXPECT_EQ(c.camera->activeSelf(), k.shown) << k.on;
    EXPECT_FLOAT_EQ(g.back->color.a, k.backAlpha) << k.on;
    // Only the alpha of the back liquid may change, so its red channel is checked to stay at full.
    EXPECT_FLOAT_EQ(g.back->color.r, 1);
  }
}

TEST_F(ControlsTest, ARestartKeepsAFullPadAndRebuildsAShortOne) {
  struct Case {
    const char* what;
    int buttonsBefore;
    bool kept;
  };
  const Case cases[] = {{"as many buttons as fruits", 9, true}, {"one button short", 8, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    const Glass g = MakeGlass();
    const Controls c = AddControls(g);
    StartFull(g);
    ASSERT_EQ(c.padContent->childCount(), 9) << "one button per catalogue fruit";
    for (int i = 0; i < 9; ++i) {
      const Transform* button = c.padContent->GetChild(i);
      EXPECT_EQ(button->gameObject()->name, "fruit_" + std::to_string(i));
      EXPECT_EQ(button->gameObject()->GetComponent<FruitBtn>()->num.Value(), i);
    }
    // Taking away the last button leaves 8 for 9 fruits, the mismatch that makes the restart
    // rebuild the pad.
    if (k.buttonsBefore < 9) {
      Object::DestroyNow(c.padContent->GetChild(8)->gameObject());
    }
    std::vector<const GameObject*> before;
    for (int i = 0; i < c.padContent->childCount(); ++i) before.push_back(c.padContent->GetChild(i)->gameObject());

    // Switching the object off and on restarts the game screen; the two frames let that start run.
    g.game->gameObject()->SetActive(false);
    g.game->gameObject()->SetActive(true);
    Frames(2);
    ASSERT_EQ(c.padContent->childCount(), 9);
    bool same = true;
    // The old pointers are only compared, never followed, since a rebuilt pad has destroyed the
    // objects behind them. One differing button is enough to count the pad as rebuilt.
    for (size_t i = 0; i < before.size(); ++i) same = same && c.padContent->GetChild(static_cast<int>(i))->gameObject() == before[i];
    EXPECT_EQ(same, k.kept);
    TearDown();
  }
}

TEST_F(ControlsTest, TheShakeHintShowsWithinASecondOfEmptyingAndGoesWithTheRefill) {
  const Glass g = MakeGlass();
  const Controls c = AddControls(g);
  StartFull(g);
  EXPECT_FALSE(c.shakeHint->activeSelf());
  g.game->full.SetValue(0);
  ASSERT_TRUE(g.game->isEmpty.Value());
  // 50 frames are 0.83 s, and the 12 after them make 62, or 1.03 s, so the two checks stand on
  // either side of the first second.
  Frames(50);
  EXPECT_FALSE(c.shakeHint->activeSelf()) << "not before the hint's first second";
  Frames(12);
  EXPECT_TRUE(c.shakeHint->activeSelf());
  g.game->full.SetValue(0.5f);
  EXPECT_FALSE(c.shakeHint->activeSelf());
  // 70 frames are 1.17 s, longer than the hint's delay, so a wait that had survived the refill
  // would show itself here.
  Frames(70);
  EXPECT_FALSE(c.shakeHint->activeSelf()) << "the hint stays away while there is liquid";
}

TEST_F(ControlsTest, TheStartRemovesLeftPiecesAndShowsTheInterface) {
  const Glass g = MakeGlass();
  const Controls c = AddControls(g);
  StartFull(g);
  AddPiece(1);
  AddPiece(2);
  // Hides the interface first, so that the restart has something to undo.
  Press(c.hide);
  g.game->gameObject()->SetActive(false);
  g.game->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(g.game->fruitCount.Value(), 0);
  EXPECT_EQ(PiecesInGlass(g), 0);
  EXPECT_FALSE(g.game->isHideUI.Value());
  EXPECT_TRUE(c.ui->interactable);
}

// Supplies a scene folder with a minimal Menu scene, so leaving the game screen can be seen as a
// change of the active scene's name without loading the real menu.
class LeaveTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    dir_.Write("Menu.json", R"({"objects": [{"name": "startScreen"}]})");
    SceneManager::SetSceneFolder(dir_.path());
    Input::Reset();
  }
  void TearDown() override {
    // The open flag, the scene folder and the input state are shared by the whole program, so they
    // are put back here even when a test stops early.
    NokAdsPopup::isOpen = false;
    SceneManager::SetSceneFolder({});
    Input::Reset();
    ControlsTest::TearDown();
  }
  static bool InMenu() { return SceneManager::GetActiveScene()->name() == "Menu"; }

 private:
  testsupport::TempDir dir_;
};

TEST_F(LeaveTest, TheBackButtonAndTheBackKeyLeaveForTheStartScreen) {
  for (bool useKey : {false, true}) {
    SCOPED_TRACE(useKey ? "back key" : "back button");
    // The first round ends in Menu, so the second needs a new Main scene to leave from.
    SceneManager::CreateScene("Main");
    const Glass g = MakeGlass();
    AddControls(g);
    StartFull(g);
    if (useKey) {
      testsupport::PressBackKey();
    } else {
      GameObject* obj = GameObject::Create("back_gamemode");
      auto* back = obj->AddComponent<NokButton>();
      back->nameObject = "back_gamemode";
      // The click goes straight into the stream shared by the buttons, so this one needs no
      // picture or place on the screen; its name tells which button it is.
      NokButton::onClick().OnNext(back);
    }
    ASSERT_TRUE(RunUntil(InMenu, 10));
  }
}

TEST_F(LeaveTest, TheBackKeyThatClosesTheOfferPopupStaysOnTheGameScreen) {
  SceneManager::CreateScene("Main");
  const Glass g = MakeGlass();
  AddControls(g);
  StartFull(g);
  NokAdsPopup::isOpen = true;
  // This frame lets the game screen see the popup open. It must remember that, because the flag is
  // already false when the key arrives.
  Frame();
  NokAdsPopup::isOpen = false;  // the popup closed on this frame's back key, before us
  testsupport::PressBackKey();
  Frames(5);
  EXPECT_FALSE(InMenu());
  testsupport::PressBackKey();  // the next press is the game screen's
  EXPECT_TRUE(RunUntil(InMenu, 10));
}

class NiceTest : public ControlsTest {};

TEST_F(NiceTest, EmptyingColaWithTheIceLemonAndOrangePlaysNiceOnce) {
  struct Case {
    const char* what;
    int drink;
    std::vector<int> pieces;
    bool nice;
  };
  // The reward needs cola and exactly the pieces 0, 1 and 2 in any order. The last case has three
  // pieces too, which shows that counting them is not enough.
  const Case cases[] = {
      {"cola with pieces 0, 1 and 2", kCola, {0, 1, 2}, true},
      {"the same in another order", kCola, {2, 0, 1}, true},
      {"a fourth piece", kCola, {0, 1, 2, 3}, false},
      {"another drink", kWater, {0, 1, 2}, false},
      {"three pieces, two alike", kCola, {0, 1, 1}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A "nice" voice left from the case before would fail the early check below, so each case
    // needs its own fresh start.
    SetUp();
    const Glass g = MakeGlass(k.drink);
    AddControls(g);
    StartFull(g);
    for (int n : k.pieces) AddPiece(n);
    g.game->full.SetValue(0);
    Frames(12);  // 0.2 s
    EXPECT_EQ(NokSound::FindNokAudioSource("nice"), nullptr) << "not before 0.3 seconds";
    // Eight more frames make 20, or 0.33 s, just past the 0.3 s delay.
    Frames(8);
    EXPECT_EQ(NokSound::FindNokAudioSource("nice") != nullptr, k.nice);
    TearDown();
  }
}

TEST_F(NiceTest, TheGlassRefilledWithinTheDelayPlaysNothing) {
  const Glass g = MakeGlass(kCola);
  AddControls(g);
  StartFull(g);
  for (int n : {0, 1, 2}) AddPiece(n);
  g.game->full.SetValue(0);
  // 0.1 s into the delay the glass gets liquid again; the 20 frames that follow bring the total to
  // 0.43 s, well past the moment the sound would have played.
  Frames(6);
  g.game->full.SetValue(0.4f);
  Frames(20);
  EXPECT_EQ(NokSound::FindNokAudioSource("nice"), nullptr);
}

}  // namespace
}  // namespace game_test
