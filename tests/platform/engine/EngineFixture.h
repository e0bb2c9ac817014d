/*
 * Gives engine tests a fresh engine and scene, and a component whose lifecycle calls end up as
 * text in one shared log. A test acts, runs frames with Frame, then compares TakeLog with the
 * expected list.
 */
#pragma once
// Shared pieces of the engine tests: a clean engine per test and a component that records
// every lifecycle call it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/run/RunHooks.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/Tween.h"

// The static inside an inline function is one object for the whole program, so it also outlasts
// each test and has to be cleared.
inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

class Probe : public Component {
  GLASSFUL_COMPONENT(Probe)
 public:
  std::string tag = "p";
  Ref<GameObject> target;
  Ref<Probe> buddy;
  int number = 0;

  void Fields(FieldVisitor& v) override {
    // These names are also the keys a scene file uses to set a probe's fields.
    v("tag", tag);
    v("target", target);
    v("buddy", buddy);
    v("number", number);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  // An entry reads like "a.Awake", with the tag as it is at the time of the call.
  void Log(const char* what) { CallLog().push_back(tag + "." + what); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();  // whatever earlier tests left running
    SceneManager::CreateScene("Test");
    // Comes last, so that nothing logged while starting over is left for the test.
    CallLog().clear();
  }
  void TearDown() override { RunHooks::StartOver(); }
  static void Frame() { Engine::Frame(1.f / 60.f); }
  // Empties the log as it reads it, so the next call returns only what happened in between.
  static std::vector<std::string> TakeLog() {
    auto out = CallLog();
    CallLog().clear();
    return out;
  }
};
