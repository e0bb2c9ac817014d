// How a tween advances: its end, its ease, its start value, loops, delays and clocks.
#include <vector>

#include "TweenFixture.h"

using tween::Ease;
using tween::LoopType;

namespace {

TEST_F(TweenTest, MoveReachesItsEndExactlyAtItsDuration) {
  Transform* t = MakeTransform("mover");
  int done = 0;
  auto h = tween::Move(t, {10, -4, 2}, 1).SetEase(Ease::Linear).OnComplete(Count(done));

  Frames(30);
  EXPECT_NEAR(t->position().x, 5, 1e-4);
  Frames(29);
  EXPECT_TRUE(h.IsActive());
  EXPECT_LT(t->position().x, 10);
  EXPECT_EQ(done, 0);

  Frames(1);
  EXPECT_EQ(t->position(), (Vector3{10, -4, 2}));
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(done, 1);

  Frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t->position(), (Vector3{10, -4, 2}));
}

TEST_F(TweenTest, TweensThatNameNoEaseUseTheDefaultOfTheirCreation) {
  Transform* a = MakeTransform("a");
  Transform* b = MakeTransform("b");
  tween::MoveX(a, 8, 1);  // the initial default: OutQuad
  tween::SetDefaultEase(Ease::InQuad);
  tween::MoveX(b, 8, 1);

  Frames(30);
  EXPECT_NEAR(a->position().x, 8 * 0.75f, 1e-3);
  EXPECT_NEAR(b->position().x, 8 * 0.25f, 1e-3);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  Transform* t = MakeTransform("mover");
  tween::MoveLocalX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);

  Frames(15);  // a quarter second into the delay: nothing moves
  EXPECT_EQ(t->localPosition().x, 0);
  t->SetLocalPosition({4, 0, 0});

  Frames(15 + 30);  // the delay is over, then half the move from 4 to 10
  EXPECT_NEAR(t->localPosition().x, 7, 1e-3);
  Frames(30);
  EXPECT_EQ(t->localPosition().x, 10);
}

TEST_F(TweenTest, TheRestOfTheFrameAfterTheDelayCountsTowardsTheTween) {
  Transform* t = MakeTransform("mover");
  tween::MoveLocalX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.25f);
  Engine::Frame(0.2f);
  EXPECT_EQ(t->localPosition().x, 0);
  Engine::Frame(0.2f);  // 0.05 s of delay left, then 0.15 s of the move
  EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-4);
}

TEST_F(TweenTest, PositionSetAfterCreationInTheSameFrameIsTheStart) {
  Transform* t = MakeTransform("mover");
  auto h = tween::MoveLocalY(t, 10, 1).SetEase(Ease::Linear);
  t->SetLocalPosition({0, 6, 0});
  h.SetRelative(true);  // chained after creation: still in time

  Frames(60);
  EXPECT_EQ(t->localPosition().y, 16);
}

TEST_F(TweenTest, RelativeMoveEndsAtStartPlusOffset) {
  Transform* t = MakeTransform("mover", {1, 2, 3});
  tween::MoveLocal(t, {10, 0, -1}, 0.5f).SetRelative(true);
  Frames(30);
  EXPECT_NEAR(t->localPosition().x, 11, 1e-5);
  EXPECT_NEAR(t->localPosition().y, 2, 1e-5);
  EXPECT_NEAR(t->localPosition().z, 2, 1e-5);

  // Once started, SetRelative no longer changes where the tween goes.
  Transform* u = MakeTransform("late", {1, 0, 0});
  auto h = tween::MoveLocalX(u, 5, 0.5f);
  Frames(1);
  h.SetRelative(true);
  Frames(30);
  EXPECT_EQ(u->localPosition().x, 5);
}

struct Sample {
  int frame;   // frames since the tween was made, at 1/60 s
  float x;     // expected local x (linear 0 -> 10 over one second)
};

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  Transform* t = MakeTransform("mover");
  int done = 0;
  tween::MoveLocalX(t, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete(Count(done));
  const std::vector<Sample> samples = {{15, 2.5f}, {45, 7.5f}, {75, 7.5f}, {105, 2.5f}};
  int frame = 0;
  for (const Sample& s : samples) {
    Frames(s.frame - frame);
    frame = s.frame;
    SCOPED_TRACE(frame);
    EXPECT_NEAR(t->localPosition().x, s.x, 1e-3);
  }
  EXPECT_EQ(done, 0);
  Frames(120 - frame);
  EXPECT_EQ(t->localPosition().x, 0);  // two cycles: back where it began
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, YoyoComesBackWithTheEaseMirroredInTime) {
  Transform* t = MakeTransform("mover");
  tween::MoveLocalX(t, 10, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Frames(15);
  EXPECT_NEAR(t->localPosition().x, 10 * 0.0625f, 1e-3);
  Frames(60);  // a quarter into the way back: the end of the in-curve, played backwards
  EXPECT_NEAR(t->localPosition().x, 10 * 0.5625f, 1e-3);
}

TEST_F(TweenTest, RestartLoopsBeginEachCycleFromTheStart) {
  Transform* t = MakeTransform("mover");
  int done = 0;
  tween::MoveLocalX(t, 10, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnComplete(Count(done));
  for (int cycle = 0; cycle < 3; ++cycle) {
    Frames(30);
    SCOPED_TRACE(cycle);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3);
    if (cycle < 2) {
      Frames(15);
      EXPECT_NEAR(t->localPosition().x, 7.5f, 1e-3);
      Frames(15);
      EXPECT_NEAR(t->localPosition().x, 0, 1e-3);  // just past the cycle's end: started over
    }
  }
  EXPECT_EQ(done, 0);
  Frames(30);
  EXPECT_EQ(t->localPosition().x, 10);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Transform* t = MakeTransform("mover");
  int done = 0;
  auto h = tween::MoveLocalX(t, 10, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Count(done));
  float lowest = 10, highest = 0;
  for (int i = 0; i < 600; ++i) {  // a hundred cycles
    Frames(1);
    lowest = std::min(lowest, t->localPosition().x);
    highest = std::max(highest, t->localPosition().x);
  }
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_EQ(done, 0);
  EXPECT_NEAR(lowest, 0, 1e-3);
  EXPECT_NEAR(highest, 10, 1e-3);

  h.Complete();  // an endless tween has no end to jump to
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(done, 0);
  h.Kill(true);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStandsStill) {
  Transform* game = MakeTransform("game");
  Transform* real = MakeTransform("real");
  Transform* delayed = MakeTransform("delayed");
  int realDone = 0;
  tween::MoveLocalX(game, 10, 0.5f).SetEase(Ease::Linear);
  tween::MoveLocalX(real, 10, 0.5f).SetEase(Ease::Linear).SetUpdate(true).OnComplete(Count(realDone));
  tween::MoveLocalX(delayed, 10, 0.5f).SetEase(Ease::Linear).SetUpdate(true).SetDelay(0.25f);
  Time::timeScale = 0;

  Frames(30);
  EXPECT_EQ(game->localPosition().x, 0);
  EXPECT_EQ(real->localPosition().x, 10);
  EXPECT_EQ(realDone, 1);
  EXPECT_NEAR(delayed->localPosition().x, 5, 1e-3);  // its delay ran on real time too

  Time::timeScale = 1;
  Frames(15);
  EXPECT_NEAR(game->localPosition().x, 5, 1e-3);
}

TEST_F(TweenTest, PausedTweenStandsStillUntilPlayed) {
  Transform* t = MakeTransform("mover");
  auto h = tween::MoveLocalX(t, 10, 1).SetEase(Ease::Linear);
  Frames(15);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(tween::PlayingCount(), 0);
  Frames(30);
  EXPECT_NEAR(t->localPosition().x, 2.5f, 1e-3);
  h.Play();
  EXPECT_EQ(tween::PlayingCount(), 1);
  Frames(15);
  EXPECT_NEAR(t->localPosition().x, 5, 1e-3);
}

TEST_F(TweenTest, ZeroDurationJumpsAtTheFirstTick) {
  Transform* t = MakeTransform("mover");
  int done = 0;
  tween::MoveLocalX(t, 3, 0).OnComplete(Count(done));
  EXPECT_EQ(t->localPosition().x, 0);
  Frames(1);
  EXPECT_EQ(t->localPosition().x, 3);
  EXPECT_EQ(done, 1);
  // A negative duration is refused.
  EXPECT_FALSE(tween::MoveLocalX(t, 5, -1).IsActive());
}

}  // namespace
