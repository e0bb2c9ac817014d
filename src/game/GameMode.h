#pragma once
// The game screen: a glass of the chosen drink whose surface stays level with the real world
// while the phone tilts, pours out (as if drunk) past a threshold, refills on a shake, fizzes
// and bubbles for fizzy drinks and makes the splashes of pieces that fall in. The screen holds
// exactly one GameMode.
//
// Start: at the first late frame after the component is enabled it prepares the glass
// (SetStart) and opens its subscriptions (rx). From then on the tilt step runs every
// `timeTakeValueAccel` seconds as the game's main loop, and the late-frame step keeps the
// back texture still and the empty liquid out of sight.
//
// Around the glass: the fruit pad (one FruitBtn per catalogue piece, opened and closed by its
// button), at most `maxFruitCount` pieces in the glass, a button that hides the interface,
// the camera picture behind the glass following the camera switch, the shake hint while the
// glass is empty, and the back button (and back key) that leaves for the start screen's
// scene. Their reactions live in GameModeControls.cpp and GameModeFruits.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TransformStamp.h"
#include "platform/engine/SceneManager.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "progress/StatsBase.h"

class GameMode : public Component {
  GLASSFUL_COMPONENT(GameMode)
 public:
  static constexpr const char* SOUND_POUR_OUT_OFF_TIMER = "SoundPourOutOffTimer";
  // Leaving the game screen opens the scene of the start screen.
  static constexpr const char* BACK_SCENE = "Menu";
  static constexpr const char* FADE_PAD = "fruit_pad";
  static constexpr const char* FADE_UI = "ui";

  // What the start does to the glass's pictures: the chosen drink's sprites, and the back
  // texture sized to the canvas. Nothing else changes (the loading screen dresses a copy of
  // the screen this way to get its pictures ready before the screen comes in).
  void DressGlass();

  // ---- Scene references -------------------------------------------------------------------
  Ref<RectTransform> canvasRect;         // the game canvas: W x H scales every liquid motion
  Ref<Image> backLiquidImage;            // full-canvas back texture, held still on screen
  Ref<Image> forwardLiquidImage;         // the front texture
  Ref<RectTransform> liquidRect;         // the liquid body: moved and turned with the tilt
  std::vector<Ref<Image>> liquidUpImageList;  // the surface lines along the liquid's top
  Ref<GameObject> splashWaterParticlePrefab;  // splash effect template
  Ref<GameObject> bubbleWaterParticlePrefab;  // bubble burst template
  Ref<Transform> anyParticleFxPath;      // parent of spawned effects
  Ref<GameObject> bubbleObj;             // rising bubbles of fizzy drinks
  Ref<Transform> fruitsPath;             // parent of the pieces in the glass
  Ref<GameObject> fruitUIPtrefab;        // one fruit button (carries FruitBtn)
  Ref<Transform> fruitsUIPath;           // the pad's content: parent of the fruit buttons
  Ref<GameObject> textShakeObj;          // the shake hint, shown while the glass is empty
  Ref<GameObject> cameraObj;             // the camera picture behind the glass
  Ref<CanvasGroup> fruitPadCanvasGroup;  // the fruit pad
  Ref<CanvasGroup> uiCanvasGroup;        // the controls that hiding the interface fades out
  Ref<Button> fruitBtn;                  // opens and closes the pad
  Ref<Image> hideUIBtn;                  // hides and shows the interface, on press
  std::vector<SpriteRef> fruitBtnSprites;  // the pad button: [0] while open, [1] while closed

  // ---- Tuning -----------------------------------------------------------------------------
  float deltaChangeAccel = 0.1f;    // least change of the tilt, in g, for a new reading
  float timeTakeValueAccel = 0.05f;  // period of the tilt step and length of every liquid move
  float maxLevelLiquid = 0.9f;      // highest level
  float timePour = 3;               // longest run of one refill, in seconds
  float speedPour = 0.1f;           // level added per refill step
  bool isCanPour = true;            // false: the glass never loses liquid
  std::int32_t maxFruitCount = 8;   // most pieces in the glass at once

  // ---- State ------------------------------------------------------------------------------
  ::rx::ReactiveProperty<Vector2> accelV2{Vector2{0, -1}};  // the sampled tilt, in g
  ::rx::ReactiveProperty<float> full;     // the level, a fraction of H
  ::rx::ReactiveProperty<bool> isFull;    // full >= maxLevelLiquid
  ::rx::ReactiveProperty<bool> isEmpty;   // full <= 0
  ::rx::ReactiveProperty<int> fruitCount;  // pieces in the glass, 0 .. maxFruitCount
  ::rx::ReactiveProperty<bool> isFruit;    // the pad is open (its start value is authored)
  ::rx::ReactiveProperty<bool> isHideUI;   // the interface is hidden

  // The game screen: the cached one while it exists, else the first GameMode anywhere
  // (inactive objects and templates included), or null.
  static GameMode* Inst();

  void SetStart();
  void rx();
  // The refill: while the phone is within 90 degrees of upright it adds `speedPour` a frame
  // until the glass is full or `timePour` seconds have passed.
  Routine PourLiquid();
  // Pauses the pouring sounds 0.2 seconds after the last pouring step.
  Routine SoundPourOutOffTimer();
  // A splash and a bubble burst at world point `pos`, facing the world point -`viewPos`.
  void SpawnSplashAndBubble(Vector3 pos, Vector3 viewPos);
  // Drops a piece of catalogue fruit `n` into the glass, above it.
  void SpawnFruit(int n);
  // One pad button per catalogue piece, unless the pad already holds at least that many.
  void GenFruitsContent();
  // Leaves the game screen for the start screen's scene (the back button and the back key).
  void LeaveGameScreen();

  // The drink on screen (looked up anew at every use), or null when there is none.
  const StatsBase::LiquidSet* CurrentDrink() const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetStartGlass();
  void StartSurfacePulse();
  void RxGlassFrames();
  void RxEmpty();
  void RxButtons();
  void RxFruitMessages();
  void RxControls();

  void AddFruit(int n);
  void RemoveFruit();
  void OnPad(bool open);
  void OnHideUI(bool hidden);
  void OnCamera(bool on);
  void OnBackKey();
  void StartShakeHint();
  void NiceTest();
  bool HasPiecesZeroOneTwo() const;

  void TiltStep();
  void MoveSurface(float theta, float f);
  void Pour(float a, float f);
  void OnTilt(Vector2 v);
  void OnLevel(float v);
  void OnEmpty(bool empty);
  void LateFrameStep();

  static inline Ref<GameMode> inst;
  std::vector<tween::TweenHandle> pulses_;
  tween::TweenHandle surfaceTurn_;
  std::shared_ptr<SceneLoading> leaving_;  // the load of the start screen's scene, once asked for
  ::rx::Subscription shakeHint_;
  bool popupSeenAtFrameEnd_ = false;  // the back key that closes the popup does nothing else
  // The back layer's chain before it was last held still, and whether holding it changed
  // nothing: from the same values, holding it again would change nothing either.
  TransformStamp backLiquidHeld_;
  bool backLiquidSettled_ = false;
};
