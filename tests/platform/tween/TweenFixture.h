#pragma once
// Shared pieces of the tween tests: a clean engine and tween manager per test, objects to
// move, and a counter of end callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/run/RunHooks.h"
#include "platform/tween/Tween.h"

// A component with plain values for the free tweens (To) to drive.
class TweenValues : public Component {
  GLASSFUL_COMPONENT(TweenValues)
 public:
  float alpha = 0;
  Vector2 offset{};
  Vector3 point{};
  Color tint = Color::White();
};

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.f / 60.f;

  void SetUp() override {
    RunHooks::StartOver();
    SceneManager::CreateScene("Test");
    tween::SetDefaultEase(tween::Ease::Unset);
  }
  void TearDown() override {
    tween::SetDefaultEase(tween::Ease::Unset);
    RunHooks::StartOver();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kStep);
  }
  static Transform* MakeTransform(const std::string& name, Vector3 localPosition = {}) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetLocalPosition(localPosition);
    return t;
  }
  static RectTransform* MakeRect(const std::string& name) {
    return static_cast<RectTransform*>(GameObject::Create(name, nullptr, true)->transform());
  }
  static TweenValues* MakeValues(const std::string& name) {
    return GameObject::Create(name)->AddComponent<TweenValues>();
  }
  // An end callback that counts its calls into `count`.
  static std::function<void()> Count(int& count) {
    return [&count] { ++count; };
  }
};
