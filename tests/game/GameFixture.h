#pragma once
// Shared pieces of the game-screen tests: a clean engine, tween manager, physics world and
// accelerometer per test, an in-memory preference store, the silent audio backend playing
// the game's own clips, the progress objects with a chosen drink, and a glass built in code
// with the references the game screen needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../platform/engine/EngineFixture.h"
#include "game/GameMode.h"
#include "kit/services/NokSound.h"
#include "platform/audio/AudioBackendChoice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullBackend.h"
#include "platform/engine/Assets.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Templates.h"
#include "platform/input/Accelerometer.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "kit/services/NokPreferences.h"
#include "progress/Setting.h"
#include "progress/Stats.h"

namespace game_test {

constexpr int kWater = 0;  // still
constexpr int kCola = 1;   // fizzy, fills with "pour_1"

// Tilt readings, in g.
constexpr Vector2 kUpright{0, -1};
constexpr Vector2 kTipped120{-0.866f, 0.5f};

// The references of one glass, as a test builds it.
struct Glass {
  GameMode* game = nullptr;
  RectTransform* screen = nullptr;  // the canvas rectangle: its size is W x H
  RectTransform* liquid = nullptr;
  Image* back = nullptr;
  Image* front = nullptr;
  Image* line = nullptr;
  GameObject* bubbles = nullptr;
  Transform* fx = nullptr;
  Transform* fruits = nullptr;
};

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Prefs::OpenInMemory();
    auto backend = std::make_unique<audio::NullBackend>();
    backend_ = backend.get();
    audio::SetBackend(std::move(backend));
    AudioClip::SetSoundFolder(Assets::BesideProgram() / "sound");
  }
  void TearDown() override { EngineTest::TearDown(); }

  // The persistent progress objects, with drink `drink` chosen.
  static void MakeProgress(int drink) {
    GameObject::Create("Setting")->AddComponent<Setting>()->choose = drink;
    GameObject::Create("Stats")->AddComponent<Stats>();
  }

  // A glass on a screen of `size` canvas units, showing drink `drink`. The game screen is
  // enabled at once; its start runs at the first late frame.
  Glass MakeGlass(int drink = kCola, Vector2 size = {1080, 1920}) {
    MakeProgress(drink);
    Glass g;
    GameObject* root = GameObject::Create("Canvas", nullptr, true);
    g.screen = dynamic_cast<RectTransform*>(root->transform());
    g.screen->sizeDelta = size;
    g.liquid = AddRect("liquidRect", root->transform(), {6000, 6000});
    g.liquid->pivot = {0.5f, 1};
    g.back = AddRect("backLiquid", g.liquid, {100, 100})->gameObject()->AddComponent<Image>();
    g.front = AddRect("forwardLiquid", g.liquid, {2400, 2600})->gameObject()->AddComponent<Image>();
    g.bubbles = AddRect("bubbles", g.liquid, {0, 0})->gameObject();
    g.bubbles->SetActive(false);
    g.line = AddRect("surfaceLine", g.liquid, {1024, 48})->gameObject()->AddComponent<Image>();
    g.fx = AddRect("fx", root->transform(), {0, 0});
    g.fruits = AddRect("fruitsPath", root->transform(), {0, 0});

    g.game = AddRect("GameMode", root->transform(), {0, 0})->gameObject()->AddComponent<GameMode>();
    g.game->canvasRect = g.screen;
    g.game->backLiquidImage = g.back;
    g.game->forwardLiquidImage = g.front;
    g.game->liquidRect = g.liquid;
    g.game->liquidUpImageList = {Ref<Image>(g.line)};
    g.game->splashWaterParticlePrefab = Templates::Get("splash_fx");
    g.game->bubbleWaterParticlePrefab = Templates::Get("bubble_fx");
    g.game->anyParticleFxPath = g.fx;
    g.game->bubbleObj = g.bubbles;
    g.game->fruitsPath = g.fruits;
    return g;
  }

  static RectTransform* AddRect(const std::string& name, Transform* parent, Vector2 size) {
    auto* rt = dynamic_cast<RectTransform*>(GameObject::CreateChild(name, parent)->transform());
    rt->sizeDelta = size;
    return rt;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames until `done` holds, at most `limit`; false if it never did.
  static bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Starts the glass and lets the first refill fill it (about nine frames) and end (it sees
  // the full glass at its next step).
  static void StartFull(const Glass& g) {
    Frame();
    ASSERT_TRUE(RunUntil([&] { return g.game->isFull.Value(); }, 60));
    Frame();
  }
  // Holds the reading `r` and runs frames until the game screen has taken it.
  static void TiltTo(const Glass& g, Vector2 r) {
    Accelerometer::ScriptTilt(r);
    RunUntil([&] { return g.game->accelV2.Value() == r; }, 12);
  }

  static bool Playing(const char* name) { return NokSound::IsPlaying(name); }
  // A registered voice of that name exists and stands paused.
  static bool Paused(const char* name) {
    const NokAudioSourcePtr entry = NokSound::FindNokAudioSource(name);
    return entry && entry->source && entry->source->isPaused();
  }

  audio::NullBackend& backend() { return *backend_; }

 private:
  audio::NullBackend* backend_ = nullptr;
};

}  // namespace game_test
