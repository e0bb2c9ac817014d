// The glass's main loop: the tilt step (reading, surface moves, pouring) and the reactions of
// its cells, and the late-frame step that holds the back texture still.
#include <cmath>

#include "game/GameMode.h"
#include "game/GlassMath.h"
#include "kit/services/NokSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kGravity = 9.8f;
// A change of the reading this large, in g, while the glass is empty is a shake: it refills.
constexpr float kShakeChange = 1.8f;
// Readings shorter than this keep their direction at this length; shorter than kFlat they are
// a phone lying flat, which stands the glass upright.
constexpr float kShortReading = 0.5f;
constexpr float kFlat = 0.1f;
// Pouring steps that take more than this also play the pouring-out sound.
constexpr float kPourOutAmount = 0.01f;

void PlayLoop(std::string_view name) { NokSound::Play(name, true, true, true); }

}  // namespace

void GameMode::TiltStep() {
  const Vector3 reading = Input::acceleration();
  const Vector2 r{reading.x, reading.y};
  const float d = (accelV2.Value() - r).Length();
  if (d >= deltaChangeAccel) {
    if (isEmpty.Value() && d >= kShakeChange) StartRoutine(PourLiquid());
    accelV2.SetValue(r);
    const Vector2 v = accelV2.Value();
    const float length = v.Length();
    if (length > kFlat && length < kShortReading) {
      accelV2.SetValue(v / length * kShortReading);
    } else if (length <= kFlat) {
      accelV2.SetValue(Vector2{0, -kShortReading});
    }
  }
  if (isEmpty.Value()) return;
  if (accelV2.Value() == Vector2{0, 0}) {
    // A sensor that reads nothing at all: stand the glass upright.
    Physics2D::SetGravity({0, -kGravity});
    accelV2.SetValue(Vector2{0, -1});
  }
  const float theta = GlassMath::TiltAngle(accelV2.Value());
  const float f = full.Value();
  MoveSurface(theta, f);
  Pour(std::fabs(theta), f);
}

void GameMode::MoveSurface(float theta, float f) {
  if (!liquidRect || !canvasRect) return;
  const Vector2 size = canvasRect->size();
  const float a = std::fabs(theta);
  // Each step starts moves of one sampling period; the previous ones are ending as they begin.
  tween::MoveLocalX(liquidRect.Get(), GlassMath::TargetX(theta, f, size.x), timeTakeValueAccel)
      .SetEase(tween::Ease::InOutSine);
  tween::MoveLocalY(liquidRect.Get(), GlassMath::TargetY(a, f, size.y), timeTakeValueAccel)
      .SetEase(tween::Ease::InOutSine);
}

void GameMode::Pour(float a, float f) {
  if (!canvasRect) return;
  const Vector2 size = canvasRect->size();
  if (a < GlassMath::PourThreshold(f, size.x, size.y) || !isCanPour) return;
  const float delta = GlassMath::PourAmount(a);
  full.SetValue(f - delta);  // the level reaction runs now and may empty the glass
  if (delta > kPourOutAmount && !NokSound::IsPlaying("pour_out") && !isEmpty.Value()) PlayLoop("pour_out");
  // Every pouring step plays "swallow": a sounding one starts over, a paused one resumes. The
  // clip opens quietly, so a steady pour is carried by "pour_out" and each sip ends on a gulp
  // once the pause timer lets the last restart run.
  PlayLoop("swallow");
  StopRoutine(SOUND_POUR_OUT_OFF_TIMER);
  StartRoutine(SoundPourOutOffTimer(), SOUND_POUR_OUT_OFF_TIMER);
}

void GameMode::OnTilt(Vector2 v) {
  Physics2D::SetGravity({v.x * kGravity, v.y * kGravity});
  if (!liquidRect) return;
  // The surface turns toward the newest reading only. A step that stores a reading and then
  // its corrected form (a short one lengthened, a flat phone stood upright) notifies twice;
  // two turns running together would fight, and the surface would wobble by tens of degrees
  // at every step while the phone lies flat.
  surfaceTurn_.Kill();
  surfaceTurn_ = tween::RotateLocal(liquidRect.Get(), {0, 0, GlassMath::SurfaceAngle(v)}, timeTakeValueAccel,
                                    tween::RotateMode::Fast)
                     .SetEase(tween::Ease::InOutSine);
}

void GameMode::OnLevel(float v) {
  // `v` is a copy: the cut below changes the cell, and this call goes on with its own value.
  if (v > maxLevelLiquid || v < 0) full.SetValue(Math::Clamp(v, 0.f, maxLevelLiquid));
  isEmpty.SetValue(v <= 0);
  isFull.SetValue(v >= maxLevelLiquid);
}

void GameMode::OnEmpty(bool empty) {
  if (empty) {
    NokSound::Stop("fizz", true);
    if (bubbleObj) bubbleObj->SetActive(false);
    StartShakeHint();
  } else {
    if (textShakeObj) textShakeObj->SetActive(false);
    const StatsBase::LiquidSet* drink = CurrentDrink();
    if (drink && drink->isFizz && bubbleObj) bubbleObj->SetActive(true);
  }
}

void GameMode::LateFrameStep() {
  // Everything here is moved through setters: the back layer's parents are laid out once.
  const Transform::CachedWorldValues cached;
  if (backLiquidImage && !(backLiquidSettled_ && backLiquidHeld_.Matches(*backLiquidImage->transform()))) {
    Transform* back = backLiquidImage->transform();
    backLiquidHeld_.Take(*back);
    back->SetPosition({0, 0, back->position().z});
    back->SetRotation(Quaternion::Identity());
    backLiquidSettled_ = backLiquidHeld_.Matches(*back);
  }
  if (isEmpty.Value() && liquidRect) {
    // Out of sight one canvas height below; still-running moves are overridden every frame.
    const float height = canvasRect ? canvasRect->size().y : 0.f;
    liquidRect->SetLocalRotation(Quaternion::Identity());
    liquidRect->SetLocalPosition({0, -height, 0});
  }
}
