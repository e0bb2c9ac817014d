#pragma once
// Shared pieces of the camera tests: a clean engine, camera list and permission per test, and
// a log that the test can read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/CameraDevice.h"
#include "platform/camera/CameraPermission.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/run/RunHooks.h"

namespace camera_test {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();
    camera::UseTestDevices({false});
    camera::SetVideoRotation(0);
    camera::SetSourceFactoryForTests(nullptr);
    previousSink_ = Log::SetSink([this](LogLevel, std::string_view m) { logged.emplace_back(m); });
  }
  void TearDown() override {
    Log::SetSink(previousSink_);
    camera::SetSourceFactoryForTests(nullptr);
    camera::UseSystemDevices();
    RunHooks::StartOver();
  }
  static void Frame() { Engine::Frame(1.f / 60.f); }
  bool LoggedSomething(const std::string& part) const {
    for (const std::string& line : logged) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> logged;

 private:
  Log::Sink previousSink_;
};

}  // namespace camera_test
