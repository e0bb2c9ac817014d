/*
 * Extends the game-screen fixture with a scene of controls built in code and with helpers that
 * drive them. AddControls creates the objects under the screen of a glass, hands them to its
 * GameMode and returns pointers to the same objects, so a test acts on one side and reads the
 * result on the other. The tests call it after MakeGlass and before StartFull, because the game
 * screen starts at its first late frame and should find its references set by then. The helpers
 * bypass real input: they publish piece messages or fire the pointer and click events directly.
 */
#pragma once
// The game screen with its controls around the glass: the fruit pad (its group, its button
// and the pad's content filled from the game's own fruit-button template), the interface
// group, the hide button, the shake hint, the camera object and a toast.
#include "GameFixture.h"
#include "kit/services/MsgBase.h"
#include "kit/ui/NokToast.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventStreams.h"
#include "platform/ui/Text.h"

namespace game_test {

// Plain pointers into the scene, owning nothing: they can be copied, but are valid only while the
// test's objects live.
struct Controls {
  CanvasGroup* pad = nullptr;
  Transform* padContent = nullptr;
  CanvasGroup* ui = nullptr;
  Button* padButton = nullptr;
  Image* padButtonImage = nullptr;
  Image* hide = nullptr;
  GameObject* shakeHint = nullptr;
  GameObject* camera = nullptr;
  Text* toast = nullptr;
};

class ControlsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Pins the language, since tests compare the toast with its English text.
    SystemLanguage::Override("en");
  }
  void TearDown() override {
    SystemLanguage::Override("");
    GameTest::TearDown();
  }

  // A glass with every control wired; the pad starts closed.
  Controls AddControls(const Glass& g) {
    Controls c;
    Transform* root = g.screen;
    c.ui = AddRect("ui", root, {1080, 1920})->gameObject()->AddComponent<CanvasGroup>();
    c.pad = AddRect("fruitPad", c.ui->transform(), {1000, 400})->gameObject()->AddComponent<CanvasGroup>();
    // Inactive as well as transparent, so that a test can see both the activation and the fade
    // from 0.
    c.pad->gameObject()->SetActive(false);
    c.pad->alpha = 0;
    c.padContent = AddRect("content", c.pad->transform(), {1000, 400});
    GameObject* padButton = AddRect("fruit_pad", c.ui->transform(), {160, 160})->gameObject();
    c.padButtonImage = padButton->AddComponent<Image>();
    c.padButton = padButton->AddComponent<Button>();
    // A child of the screen, not of the interface group, so hiding that group does not fade or
    // disable the button that brings it back.
    c.hide = AddRect("hide_ui", root, {160, 160})->gameObject()->AddComponent<Image>();
    c.shakeHint = AddRect("shakeHint", c.ui->transform(), {600, 100})->gameObject();
    c.shakeHint->SetActive(false);
    c.camera = AddRect("camera", root, {1080, 1920})->gameObject();
    c.camera->SetActive(false);
    GameObject* toast = AddRect("toast", root, {800, 120})->gameObject();
    toast->AddComponent<CanvasGroup>();
    c.toast = toast->AddComponent<Text>();
    toast->AddComponent<NokToast>();

    g.game->fruitUIPtrefab = Templates::Get("fruit_button");
    g.game->fruitsUIPath = c.padContent;
    g.game->fruitPadCanvasGroup = c.pad;
    g.game->uiCanvasGroup = c.ui;
    g.game->fruitBtn = c.padButton;
    g.game->hideUIBtn = c.hide;
    g.game->textShakeObj = c.shakeHint;
    g.game->cameraObj = c.camera;
    return c;
  }

  // `n` is the piece's catalogue number.
  static void AddPiece(int n) { MessageBus::Publish(MsgBase::Create(nullptr, NokShareData::MSG_ADD_FRUIT, n)); }
  static void PieceGone(int n) { MessageBus::Publish(MsgBase::Create(nullptr, NokShareData::MSG_DEL_FRUIT, n)); }
  // Counts scene children, not the game's own tally: after PieceGone the tally drops while the
  // child stays.
  static int PiecesInGlass(const Glass& g) { return g.fruits->childCount(); }
  static void Press(Image* image) { PointerEventStreams::Of(*image->gameObject())->OnPointerDown(PointerEventData{}); }
  static void Click(Button* button) { button->onClick.Invoke(); }
};

}  // namespace game_test
