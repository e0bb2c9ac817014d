#pragma once
// Shared pieces of the progress tests: a clean engine, an empty in-memory preference store and
// a switch store that has not been read yet, for every test; a log recorder; a temporary folder.
#include "support/LogRecorder.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/run/RunHooks.h"
#include "kit/services/NokPreferences.h"

namespace progress_test {

using TempDir = testsupport::TempDir;

// Every line logged while alive.
// Warnings and errors.
class LogRecorder : public testsupport::LogTexts {
 public:
  LogRecorder() : LogTexts(LogLevel::Warning) {}
};

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();
    Prefs::OpenInMemory();
    SceneManager::CreateScene("Main");
  }
  void TearDown() override {
    RunHooks::StartOver();
  }
  static void Frame() { Engine::Frame(1.f / 60.f); }
};

}  // namespace progress_test
