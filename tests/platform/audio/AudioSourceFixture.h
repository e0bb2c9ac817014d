#pragma once
// A clean engine on a fresh null backend for tests of sound components, with clips written
// into a temporary sound folder. The backend is reached through `backend()` to see what a
// device would hear (volumes) and how many voices sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioBackendChoice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullBackend.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/run/RunHooks.h"

class SoundEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();
    SceneManager::CreateScene("Test");
    auto backend = std::make_unique<audio::NullBackend>();
    backend_ = backend.get();
    audio::SetBackend(std::move(backend));
    AudioClip::SetSoundFolder(dir_.path());
  }
  void TearDown() override {
    RunHooks::StartOver();
    AudioClip::SetSoundFolder(Assets::BesideProgram() / "sound");
  }

  // A clip "<name>.wav" of `seconds` in the temporary sound folder.
  void WriteClip(const std::string& name, double seconds) {
    audio_test::WriteSineWav(dir_.path() / (name + ".wav"), seconds, 44100, 1);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(1.f / 60.f);
  }
  audio::NullBackend& backend() { return *backend_; }
  const std::filesystem::path& folder() const { return dir_.path(); }

 private:
  audio_test::TempDir dir_;
  audio::NullBackend* backend_ = nullptr;
};
