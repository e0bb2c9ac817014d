/*
 * Checks that routines started through AppRoutines live in the persistent scene: they run across
 * scene changes, stop by name, and can be started again after an engine reset.
 */
#include "EngineFixture.h"
#include "platform/engine/AppRoutines.h"
#include "platform/engine/Routine.h"

namespace {
// Never finishes by itself, and counts one per frame through a reference that must stay valid
// while it runs.
Routine CountFrames(int& frames) {
  for (;;) {
    co_await WaitNextFrame{};
    ++frames;
  }
}
}  // namespace

TEST_F(EngineTest, AppRoutinesOutliveSceneLoadsAndStopByName) {
  int kept = 0, stopped = 0, sceneOwned = 0;
  AppRoutines::Start(CountFrames(kept), "kept");
  AppRoutines::Start(CountFrames(stopped), "stopped");
  GameObject::Create("Screen")->AddComponent<Probe>()->StartRoutine(CountFrames(sceneOwned));
  Frame();
  SceneManager::CreateScene("Next");  // the scene's own routines end with it
  Frame();
  AppRoutines::Stop("stopped");
  Frame();
  // Of three frames, "stopped" misses the last and the scene's routine sees only the first.
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(stopped, 2);
  EXPECT_EQ(sceneOwned, 1);
  EXPECT_EQ(AppRoutines::Runner()->scene(), SceneManager::PersistentScene());
}

TEST_F(EngineTest, AppRoutinesStartAgainAfterAnEngineReset) {
  EXPECT_FALSE(AppRoutines::Start(Routine{}));  // an empty routine is refused
  Engine::Reset();
  int frames = 0;
  AppRoutines::Start(CountFrames(frames));
  Frame();
  EXPECT_EQ(frames, 1);
}
