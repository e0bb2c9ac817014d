#pragma once
// Shared pieces of the kit interface tests: a clean engine with a 540 × 960 screen and a
// scaled root canvas, a null audio backend with the kit's clips in a temporary sound folder,
// an empty in-memory preference store with switches that have not been read, and taps that
// go through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/services/NokSound.h"
#include "platform/audio/AudioBackendChoice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/NullBackend.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Pointer.h"
#include "platform/prefs/Prefs.h"
#include "platform/run/RunHooks.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenPoints.h"
#include "kit/services/NokPreferences.h"

namespace kit_test {

// Every clip the kit's components play, and one of a button's own.
inline const std::vector<std::string>& KitClips() {
  static const std::vector<std::string> clips = {"click", "Back", "popupOpen", "popupClose", "error", "ding"};
  return clips;
}

class KitUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();
    SystemLanguage::Override("en");
    Prefs::OpenInMemory();
    auto backend = std::make_unique<audio::NullBackend>();
    audio::SetBackend(std::move(backend));
    AudioClip::SetSoundFolder(sounds_.path());
    for (const std::string& clip : KitClips()) audio_test::WriteSineWav(sounds_.path() / (clip + ".wav"), 2.0, 44100, 1);

    CanvasScreen::SetSize({540, 960});
    SceneManager::CreateScene("Kit");
    canvas = GameObject::Create("Canvas", nullptr, true)->AddComponent<Canvas>();
    canvas->gameObject()->AddComponent<CanvasScaler>();
    canvas->ApplyLayout(CanvasScreen::Size());
  }
  void TearDown() override {
    RunHooks::StartOver();  // the scenes go before the switch cells: enabled switch buttons hold them
    AudioClip::SetSoundFolder(Assets::BesideProgram() / "sound");
    SystemLanguage::Override("");
    Time::timeScale = 1;
  }

  // An inactive interface object under the canvas (components added to it stay asleep until
  // it is activated, so their fields can be set first).
  GameObject* AddObject(const std::string& name, Vector2 size = {200, 200}, Vector2 position = {},
                        Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateChild(name, parent ? parent : canvas->transform());
    go->SetActive(false);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return go;
  }

  // A press and release over the centre of the object, through the event system.
  static void Tap(const GameObject* go) {
    const Vector2 at = ScreenPoints::CenterOnScreen(dynamic_cast<const RectTransform*>(go->transform()));
    EventSystem::current()->HandleEvent({PointerEvent::Kind::Down, at, false, 0});
    EventSystem::current()->HandleEvent({PointerEvent::Kind::Up, at, false, 0});
  }

  // The kit clips that sound now; Silence() stops them all.
  static std::vector<std::string> Sounding() {
    std::vector<std::string> out;
    for (const std::string& clip : KitClips()) {
      if (NokSound::IsPlaying(clip)) out.push_back(clip);
    }
    return out;
  }
  static void Silence() {
    for (const std::string& clip : KitClips()) NokSound::Stop(clip, true);
  }

  static void Frame() { Engine::Frame(1.f / 60.f); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames of 1/60 s until `seconds` of real time have passed (rounded to whole frames).
  static void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  Canvas* canvas = nullptr;

 private:
  audio_test::TempDir sounds_;
};

using Strings = std::vector<std::string>;

}  // namespace kit_test
