#pragma once
// Shared pieces of the tests of the kit's animators and small widgets: a clean engine with a
// scaled canvas on a 540 × 960 screen, no tweens or timers left from earlier tests, the
// errors logged during the test, and frames by count or by game seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/run/RunHooks.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/CanvasScaler.h"

class KitAnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();
    CanvasScreen::SetSize({540, 960});
    SceneManager::CreateScene("Test");
    canvas = GameObject::Create("Canvas", nullptr, true)->AddComponent<Canvas>();
    canvas->gameObject()->AddComponent<CanvasScaler>();
    canvas->ApplyLayout(CanvasScreen::Size());
    previousSink = Log::SetSink([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Error) errors.emplace_back(m);
    });
  }
  void TearDown() override {
    Log::SetSink(previousSink);
    RunHooks::StartOver();
  }

  static void Frames(int count, float step = 1.f / 60.f) {
    for (int i = 0; i < count; ++i) Engine::Frame(step);
  }
  // Runs whole frames of `step` until `seconds` of game time have passed.
  static void Seconds(float seconds, float step = 1.f / 60.f) {
    Frames(static_cast<int>(std::lround(seconds / step)), step);
  }

  // A rectangle under the canvas whose object is inactive, so a component added to it can be
  // set up before its first enable.
  RectTransform* InactiveRect(const std::string& name, Vector2 size = {200, 100}) {
    GameObject* go = GameObject::CreateChild(name, canvas->transform());
    go->SetActive(false);
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->sizeDelta = size;
    return rt;
  }

  Canvas* canvas = nullptr;
  std::vector<std::string> errors;
  Log::Sink previousSink;
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}
