#pragma once
// The game screen as the benchmarks run it: the Main scene with a full glass of cola, pieces
// dropped into it one by one and left to settle, the phone rocking gently between 15 degrees
// left and right; and an SDL window to draw it in.
#include <SDL2/SDL.h>

#include <memory>

#include "game/GameMode.h"
#include "platform/camera/CameraDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/fx/ParticleEmitter.h"
#include "platform/input/Accelerometer.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Device.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasRenderer.h"
#include "kit/services/NokPreferences.h"
#include "progress/Setting.h"

namespace bench_game {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr int kFruitKinds = 8;
inline constexpr int kFramesBetweenPieces = 30;
inline constexpr int kSettleFrames = 360;
inline constexpr int kRockFrames = 12;  // each lean lasts four tilt steps
inline constexpr Vector2 kLeanLeft{-0.2588f, -0.9659f}, kLeanRight{0.2588f, -0.9659f};

// An SDL window for the window benchmark, closed with it.
class TestWindow {
 public:
  TestWindow(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    videoUp_ = true;
    window_ = SDL_CreateWindow("Glassful bench", 0, 0, width, height, SDL_WINDOW_SHOWN);
  }
  ~TestWindow() {
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* get() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  bool videoUp_ = false;
};

struct Extras {
  bool padOpen = false;
  bool camera = false;
};

class GameScreen {
 public:
  GameScreen(int pieces, std::unique_ptr<render::Device> device, Extras extras = {}) : device_(std::move(device)) {
    rx::EndAllTimeSubscriptions();
    tween::KillAll();
    Engine::Reset();
    Physics2D::Reset();
    Accelerometer::Reset();
    Prefs::OpenInMemory();
    ok_ = SceneManager::LoadScene("Main") && Setting::Inst();
    if (!ok_) return;
    Setting::Inst()->choose = 1;  // cola: fizzy
    if (extras.camera) {
      camera::UseTestDevices({false});
      NokPreferences::cameraEnabled().SetValue(true);
    }
    Step();  // the screen's start: the pad fills with its buttons
    if (extras.padOpen) {
      if (GameMode* game = GameMode::Inst()) game->isFruit.SetValue(true);
    }
    for (int i = 0; i < pieces; ++i) {
      if (GameMode* game = GameMode::Inst()) game->SpawnFruit(i % kFruitKinds);
      for (int f = 0; f < kFramesBetweenPieces; ++f) Step();
    }
    for (int f = 0; f < kSettleFrames; ++f) Step();
    // Drawing through two whole rocks rasterises every picture at every size it takes.
    for (int f = 0; f < 4 * kRockFrames; ++f) Frame();
  }
  ~GameScreen() {
    tween::KillAll();
    rx::EndAllTimeSubscriptions();
    Engine::Reset();
    Physics2D::Reset();
    Accelerometer::Reset();
    NokPreferences::ResetForTests();
    camera::UseSystemDevices();
    Prefs::Close();
    device_.reset();
  }
  bool ok() const { return ok_; }
  render::Device* device() const { return device_.get(); }

  void Frame() {
    Step();
    Draw();
  }
  // The scene as it stands, drawn again without a step.
  void Draw() {
    if (device_) CanvasRenderer::DrawFrame(*device_);
  }

  int Bodies() const {
    GameMode* game = GameMode::Inst();
    return game && game->fruitsPath ? game->fruitsPath->childCount() : 0;
  }
  int Bubbles() const {
    GameMode* game = GameMode::Inst();
    const ParticleEmitter* fx = game && game->bubbleObj ? game->bubbleObj->GetComponent<ParticleEmitter>() : nullptr;
    return fx ? static_cast<int>(fx->particles().size()) : 0;
  }

 private:
  void Step() {
    Accelerometer::ScriptTilt((frame_++ / kRockFrames) % 2 ? kLeanRight : kLeanLeft);
    Engine::Frame(kFrame);
  }

  std::unique_ptr<render::Device> device_;
  long long frame_ = 0;
  bool ok_ = false;
};

}  // namespace bench_game
