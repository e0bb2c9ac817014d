// The loading screen: the bar and the marker over their set time, the background load held
// back until the bar is full, and the switch to the game scene at the later of the two.
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/engine/EngineFixture.h"
#include "app/LoadScreen.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/TempDir.h"

namespace {

class LoadScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = LoadScreen::sceneLoader();
  }
  void TearDown() override {
    LoadScreen::sceneLoader() = saved_;
    SceneManager::SetSceneFolder({});
    EngineTest::TearDown();
  }

  // A loading screen on an inactive object, with a bar and a marker.
  LoadScreen* MakeScreen(float timeLoading = 2) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    GameObject* obj = GameObject::CreateChild("loading", canvas->transform());
    obj->SetActive(false);
    screen_ = obj->AddComponent<LoadScreen>();
    screen_->timeLoading = timeLoading;
    bar_ = GameObject::CreateChild("bar", obj->transform())->AddComponent<Image>();
    bar_->type = Image::Type::Filled;
    marker_ = GameObject::CreateChild("marker", obj->transform())->AddComponent<Image>();
    screen_->loadProgressImage = bar_;
    screen_->loadProgressSliderImage = marker_;
    return screen_;
  }

  // A background load that reaches the held step after `framesToHold` frames and completes
  // in the frame after its activation is allowed.
  void UseScriptedLoad(int framesToHold) {
    LoadScreen::sceneLoader() = [this, framesToHold](const std::string& name) {
      loadedName_ = name;
      op_ = std::make_shared<SceneLoading>();
      framesLeft_ = framesToHold;
      return op_;
    };
  }
  // One frame; the scripted load advances at its end, as the engine's would.
  void Step() {
    Frame();
    if (!op_ || op_->isDone) return;
    if (framesLeft_ > 0 && --framesLeft_ == 0) op_->progress = 0.9f;
    if (op_->progress >= 0.9f && op_->allowSceneActivation) {
      op_->progress = 1;
      op_->isDone = true;
      switchedAt_ = Time::time;
    }
  }

  LoadScreen::SceneLoader saved_;
  LoadScreen* screen_ = nullptr;
  Image* bar_ = nullptr;
  Image* marker_ = nullptr;
  std::shared_ptr<SceneLoading> op_;
  std::string loadedName_;
  int framesLeft_ = 0;
  double switchedAt_ = -1;
};

TEST_F(LoadScreenTest, TheGameSceneComesInAtTheLaterOfTheBarAndTheLoad) {
  struct Case {
    const char* what;
    int framesToHold;  // at 60 frames a second
    double switchAt;   // seconds after the screen opened
  };
  const Case cases[] = {
      {"a load of half a second waits for the bar", 30, 2.0},
      {"a load of five seconds comes in as soon as it is ready", 300, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    op_.reset();
    switchedAt_ = -1;
    UseScriptedLoad(c.framesToHold);
    MakeScreen(2);
    LoadScreen::Load();
    const double openedAt = Time::time;
    for (int i = 0; i < 400 && switchedAt_ < 0; ++i) {
      Step();
      if (op_ && !op_->isDone && Time::time - openedAt < 1.99) {
        EXPECT_FALSE(op_->allowSceneActivation) << "held back while the bar fills, at " << Time::time - openedAt;
      }
    }
    EXPECT_EQ(loadedName_, "Main");
    ASSERT_GE(switchedAt_, 0) << "the scene never came in";
    EXPECT_NEAR(switchedAt_ - openedAt, c.switchAt, 0.05);
    EXPECT_FLOAT_EQ(bar_->fillAmount, 1);
    TearDown();
  }
}

TEST_F(LoadScreenTest, TheMarkerRollsAlongTheBarTwoAndAHalfTurnsClockwise) {
  UseScriptedLoad(1000);  // the bar runs on its own; the load never gets ready here
  MakeScreen(2);
  marker_->transform()->SetLocalEulerAngles({0, 0, 40});  // left over from an earlier showing
  LoadScreen::Load();
  EXPECT_EQ(marker_->transform()->localPosition(), LoadScreen::MARKER_START);
  EXPECT_FLOAT_EQ(marker_->transform()->localEulerAngles().z, 0);

  // Sum the turn frame by frame, each step taken the short way (a frame turns only ~7.5°).
  float turned = 0;
  float last = 0;
  float lastX = LoadScreen::MARKER_START.x;
  for (int i = 0; i < 130; ++i) {
    Step();
    const float z = marker_->transform()->localEulerAngles().z;
    float d = std::remainder(z - last, 360.f);
    turned += d;
    last = z;
    const float x = marker_->transform()->localPosition().x;
    EXPECT_GE(x, lastX) << "the marker only moves right";
    lastX = x;
    if (i == 59) {
      EXPECT_NEAR(bar_->fillAmount, 0.5f, 0.01f) << "linear: half full after one second";
      EXPECT_NEAR(x, 0, 4) << "and half way along";
    }
  }
  EXPECT_NEAR(turned, -900, 0.5f);
  EXPECT_FLOAT_EQ(marker_->transform()->localPosition().x, LoadScreen::MARKER_END_X);
  EXPECT_FLOAT_EQ(marker_->transform()->localPosition().y, LoadScreen::MARKER_START.y);
  EXPECT_TRUE(screen_->isCanLoad());
}

TEST_F(LoadScreenTest, ASecondLoadWhileShownStartsNothingMore) {
  int loads = 0;
  LoadScreen::sceneLoader() = [&](const std::string&) {
    ++loads;
    return std::make_shared<SceneLoading>();
  };
  MakeScreen(2);
  LoadScreen::Load();
  Frame();
  Frame();
  LoadScreen::Load();
  Frame();
  Frame();
  EXPECT_EQ(loads, 1);
}

TEST_F(LoadScreenTest, WithoutALoadingScreenLoadDoesNothing) {
  int loads = 0;
  LoadScreen::sceneLoader() = [&](const std::string&) {
    ++loads;
    return std::make_shared<SceneLoading>();
  };
  LoadScreen::Load();
  Frame();
  Frame();
  EXPECT_EQ(loads, 0);
}

TEST_F(LoadScreenTest, TheEngineLoadReplacesTheSceneWhenTheBarEndsAndTheLoadOutlivesTheScreen) {
  testsupport::TempDir dir;
  dir.Write("Main.json", R"({"objects": [{"name": "arrived"}]})");
  SceneManager::SetSceneFolder(dir.path());
  MakeScreen(1);
  LoadScreen::Load();
  const double openedAt = Time::time;
  double switchedAt = -1;
  for (int i = 0; i < 200 && switchedAt < 0; ++i) {
    Frame();
    if (SceneManager::GetActiveScene()->name() == "Main") switchedAt = Time::time;
  }
  ASSERT_GE(switchedAt, 0);
  EXPECT_NEAR(switchedAt - openedAt, 1.0, 0.05);
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main") << "switched once, and stays";
}

}  // namespace
