/*
 * Gives tests a small hand-built scene whose controller runs on engine frames. A test calls
 * MakeScene first, since the screens, animators and controller it builds are what the other
 * helpers and the member pointers rely on. After that it feeds in input through kit clicks or
 * presses on the unlock area, and moves game time on by frames or seconds.
 */
#pragma once
// The start scene's controller with two screens (start and drink choice) on a canvas 1080
// wide, the progress objects, a "start" and a "choose" UI animator, and a hidden unlock area.
#include <gtest/gtest.h>

#include "../platform/engine/EngineFixture.h"
#include "ads/AdmobController.h"
#include "app/Main.h"
#include "kit/ui/NokButton.h"
#include "kit/ui/NokUIAnimator.h"
#include "platform/device/Device.h"
#include "platform/engine/Application.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventStreams.h"
#include "progress/NokAdsPopup.h"
#include "kit/services/NokPreferences.h"
#include "progress/Setting.h"
#include "progress/Stats.h"

namespace app_test {

class MainTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Opened before a test builds its scene, so what the components store stays in memory.
    Prefs::OpenInMemory();
  }
  void TearDown() override {
    EngineTest::TearDown();
  }

  // Builds the scene and wakes the controller; the start screen is shown.
  void MakeScene(bool withCheat = true) {
    setting = GameObject::Create("Setting")->AddComponent<Setting>();
    GameObject::Create("Stats")->AddComponent<Stats>();
    canvas = dynamic_cast<RectTransform*>(GameObject::Create("Canvas", nullptr, true)->transform());
    canvas->sizeDelta = {1080, 1920};
    start = MakeScreen("start", true);
    choice = MakeScreen("choice", false);
    startAnimator = MakeAnimator("start", start);
    chooseAnimator = MakeAnimator("choose", choice);
    if (withCheat) {
      GameObject* area = GameObject::CreateChild("cheatBtn", start->transform());
      cheat = area->AddComponent<Image>();
    }
    ads = GameObject::Create("AdmobController")->AddComponent<Ads::AdmobController>();
    GameObject* obj = GameObject::Create("Main");
    // Kept inactive while its fields are filled, so the controller wakes with both screens and the
    // canvas already set.
    obj->SetActive(false);
    main = obj->AddComponent<Main>();
    // The order matters: index 0 is the start screen, index 1 the drink choice.
    main->screenCanvasGroup = {Ref<CanvasGroup>(start), Ref<CanvasGroup>(choice)};
    main->mainCanvasRect = canvas;
    obj->SetActive(true);
    Frame();
  }

  // Needs `canvas` to be set, as the new screen becomes its child.
  CanvasGroup* MakeScreen(const char* name, bool shown) {
    GameObject* obj = GameObject::CreateChild(name, canvas);
    dynamic_cast<RectTransform*>(obj->transform())->sizeDelta = {1080, 1920};
    obj->SetActive(shown);
    return obj->AddComponent<CanvasGroup>();
  }
  NokUIAnimator* MakeAnimator(const char* name, CanvasGroup* screen) {
    GameObject* obj = GameObject::CreateChild(std::string(name) + "Logo", screen->transform());
    // This is the object's own flag, not its parent's, so the logo on the hidden choice screen is
    // also switched back on below and appears with its screen.
    const bool shown = obj->activeSelf();
    obj->SetActive(false);
    obj->AddComponent<Image>();
    auto* anim = obj->AddComponent<NokUIAnimator>();
    anim->nameAnimator = name;
    anim->stateList = {NokUIAnimator::State{}, NokUIAnimator::State{}};
    anim->stateList[0].pos = {0, 0};
    anim->stateList[0].scale = {0.5f, 0.5f, 1};
    anim->stateList[1].time = 0.1f;
    obj->SetActive(shown);
    return anim;
  }

  // A kit button click as the global stream reports it.
  static void ClickKit(const char* name) {
    // Each call leaves one more inactive button object in the scene.
    GameObject* obj = GameObject::Create(std::string("button_") + name);
    obj->SetActive(false);  // never enabled: only its name is read
    auto* button = obj->AddComponent<NokButton>();
    button->nameObject = name;
    NokButton::onClick().OnNext(button);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Counts 60 frames to a second and rounds to the nearest: 0.33 s gives 19.8 + 0.5 = 20.3, so 20
  // frames.
  static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Needs a scene made with `withCheat` true; otherwise `cheat` is null here and in Release.
  void Press() { PointerEventStreams::Of(*cheat->gameObject())->OnPointerDown(PointerEventData{}); }
  void Release() { PointerEventStreams::Of(*cheat->gameObject())->OnPointerUp(PointerEventData{}); }

  Setting* setting = nullptr;
  RectTransform* canvas = nullptr;
  CanvasGroup* start = nullptr;
  CanvasGroup* choice = nullptr;
  NokUIAnimator* startAnimator = nullptr;
  NokUIAnimator* chooseAnimator = nullptr;
  Image* cheat = nullptr;
  Main* main = nullptr;
  Ads::AdmobController* ads = nullptr;
};

}  // namespace app_test
