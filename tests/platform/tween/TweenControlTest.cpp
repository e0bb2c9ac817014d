// Reaching tweens from outside: complete-all, ids, targets, handles, and end callbacks that
// change the set of tweens while it runs.
#include "TweenFixture.h"

#include "platform/engine/FrameLoop.h"

using tween::Ease;
using tween::LoopType;

namespace {

TEST_F(TweenTest, CompleteAllJumpsToTheEndsAndRunsEachCallbackOnce) {
  Transform* running = MakeTransform("running");
  Transform* waiting = MakeTransform("waiting", {2, 0, 0});
  Transform* yoyo = MakeTransform("yoyo");
  Transform* endless = MakeTransform("endless");
  int doneRunning = 0, doneWaiting = 0, doneYoyo = 0, doneEndless = 0;
  tween::MoveLocalX(running, 10, 1).OnComplete(Count(doneRunning));
  // Its 5 second delay is far from over after 20 frames, so this tween has not started when
  // CompleteAll reaches it. The jump must therefore skip the delay and still read the start: 2 + 3
  // = 5.
  tween::MoveLocalX(waiting, 3, 1).SetRelative(true).SetDelay(5).OnComplete(Count(doneWaiting));
  tween::MoveLocalX(yoyo, 10, 1).SetLoops(2, LoopType::Yoyo).OnComplete(Count(doneYoyo));
  // Endless loops have no final value to jump to, so CompleteAll passes this tween over and its
  // callback never runs.
  auto h = tween::MoveLocalX(endless, 10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete(Count(doneEndless));
  Frames(20);

  tween::CompleteAll();
  EXPECT_EQ(running->localPosition().x, 10);
  EXPECT_EQ(waiting->localPosition().x, 5);  // start read at the jump, then the offset added
  EXPECT_EQ(yoyo->localPosition().x, 0);     // the end of its last cycle is where it began
  EXPECT_EQ(doneRunning, 1);
  EXPECT_EQ(doneWaiting, 1);
  EXPECT_EQ(doneYoyo, 1);
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_EQ(tween::PlayingCount(), 1);

  // The second call and the extra frames would raise the counts if a completed tween were still
  // held somewhere; the sum stays at 3.
  tween::CompleteAll();
  Frames(120);
  EXPECT_EQ(doneRunning + doneWaiting + doneYoyo, 3);
  EXPECT_EQ(doneEndless, 0);
}

TEST_F(TweenTest, KillAndCompleteReachOnlyTheirId) {
  Transform* ui1 = MakeTransform("ui1");
  Transform* ui2 = MakeTransform("ui2");
  Transform* pad = MakeTransform("pad");
  Transform* seven = MakeTransform("seven");
  Transform* sevenText = MakeTransform("sevenText");
  int done = 0;
  // Linear easing keeps position proportional to time, so the checks below can tell from x how
  // many frames a tween ran.
  tween::MoveLocalX(ui1, 10, 1).SetEase(Ease::Linear).SetId("ui").OnComplete(Count(done));
  tween::MoveLocalX(ui2, 10, 1).SetEase(Ease::Linear).SetId("ui").OnComplete(Count(done));
  tween::MoveLocalX(pad, 10, 1).SetId("fruit_pad").OnComplete(Count(done));
  tween::MoveLocalX(seven, 10, 1).SetId(7).OnComplete(Count(done));
  // The text id has the same digit as the number id above, to prove that the two kinds never match
  // each other.
  tween::MoveLocalX(sevenText, 10, 1).SetEase(Ease::Linear).SetId("7");
  Frames(30);

  tween::Kill("ui");  // stopped where they stand, no callbacks
  EXPECT_EQ(done, 0);
  // Five tweens were started and two carried the id "ui", so three remain. Completing the pad and
  // killing 7 later leave just the one with the text id.
  EXPECT_EQ(tween::PlayingCount(), 3);
  tween::Complete("fruit_pad");
  EXPECT_EQ(pad->localPosition().x, 10);
  EXPECT_EQ(done, 1);
  tween::Kill(7, true);  // completes first: a number id, not the text "7"
  EXPECT_EQ(seven->localPosition().x, 10);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(tween::PlayingCount(), 1);

  Frames(15);
  // Both stopped halfway at frame 30 and stay at 5, while the tween with the text id runs on to
  // frame 45 and reaches 7.5.
  EXPECT_NEAR(ui1->localPosition().x, 5, 1e-3);
  EXPECT_NEAR(ui2->localPosition().x, 5, 1e-3);
  EXPECT_NEAR(sevenText->localPosition().x, 7.5f, 1e-3);
}

TEST_F(TweenTest, KillByTargetEndsEveryTweenOfThatTargetOnly) {
  Transform* a = MakeTransform("a");
  Transform* b = MakeTransform("b");
  TweenValues* bValues = b->gameObject()->AddComponent<TweenValues>();
  auto aMove = tween::MoveLocalX(a, 10, 1);
  auto aScale = tween::Scale(a, 2.f, 1);
  auto bMove = tween::MoveLocalX(b, 10, 1);
  // The last argument names the component as the target. The getter and setter are opaque to the
  // tween system, so without it no Kill by target could find this tween.
  auto bAlpha =
      tween::To([bValues] { return bValues->alpha; }, [bValues](float v) { bValues->alpha = v; }, 1, 1, bValues);
  // No target is given here. If Kill(nullptr) compared null with the missing target, it would end
  // this tween.
  auto free = tween::To([] { return 0.f; }, [](float) {}, 1, 1);

  tween::Kill(a);
  EXPECT_FALSE(aMove.IsActive());
  EXPECT_FALSE(aScale.IsActive());
  EXPECT_TRUE(bMove.IsActive());

  tween::Kill(b->gameObject());  // the object reaches the tweens of its components
  EXPECT_FALSE(bMove.IsActive());
  EXPECT_FALSE(bAlpha.IsActive());
  tween::Kill(nullptr);  // names no target: tweens without an owner are not touched
  EXPECT_TRUE(free.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenSilently) {
  Transform* t = MakeTransform("mover");
  TweenValues* values = MakeValues("values");
  int done = 0, writes = 0;
  auto move = tween::MoveLocalX(t, 10, 1).OnComplete(Count(done));
  // The callbacks hold a raw pointer to the component, so the tween must end with its target, or
  // the next write would go through a dangling pointer.
  auto fade = tween::To([values] { return values->alpha; },
                        [values, &writes](float v) {
                          values->alpha = v;
                          ++writes;
                        },
                        1, 1, values)
                  .OnComplete(Count(done));
  Frames(10);
  // Destruction waits for the end of the frame, so the tween still writes once in that frame while
  // the component is alive. That is the + 1 in the later check.
  const int writesBefore = writes;
  Object::Destroy(t->gameObject());
  Object::Destroy(values->gameObject());
  Frames(1);  // destroyed at the end of this frame

  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(tween::PlayingCount(), 0);
  Frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(writes, writesBefore + 1);  // the frame of the destruction, then never again
  move.Complete();  // a dead handle does nothing
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, OldHandleDoesNotReachTheNextTweenInItsSlot) {
  Transform* t = MakeTransform("mover");
  auto old = tween::MoveLocalX(t, 10, 0.1f);
  // Six frames cover the 0.1 seconds, so the first tween is over and its slot is free for the next
  // one.
  Frames(6);
  ASSERT_FALSE(old.IsActive());

  int done = 0;
  auto current = tween::MoveLocalX(t, 0, 1).SetEase(Ease::Linear).OnComplete(Count(done));
  // A stale handle must ignore the whole chain and still return something to chain on. If the
  // delay or the endless loops got through to the new tween, x would not be at 5 after 30 frames.
  old.SetEase(Ease::InBack).SetLoops(-1).SetDelay(3).OnComplete([] { FAIL() << "reached a newer tween"; });
  old.Pause();
  old.Kill(true);
  old.Complete();
  EXPECT_TRUE(current.IsPlaying());
  EXPECT_EQ(done, 0);
  Frames(30);
  EXPECT_NEAR(t->localPosition().x, 5, 1e-3);
  EXPECT_FALSE(tween::TweenHandle{}.IsActive());
}

TEST_F(TweenTest, TweensKeepRunningWhenFrameHooksAreCleared) {
  Transform* a = MakeTransform("a");
  Transform* b = MakeTransform("b");
  tween::MoveLocalX(a, 10, 1).SetEase(Ease::Linear);
  // This removes the hook but not the tweens, so a is still waiting in the list and moves again
  // once the next tween restores the hook.
  FrameLoop::ClearHooks();
  tween::MoveLocalX(b, 10, 1).SetEase(Ease::Linear);  // puts the one hook back
  Frames(30);
  EXPECT_NEAR(a->localPosition().x, 5, 1e-3);
  EXPECT_NEAR(b->localPosition().x, 5, 1e-3);
  tween::MoveLocalY(b, 1, 1);  // no second hook: b still moves at one step per frame
  Frames(15);
  // One step per frame adds 2.5 in 15 frames. With a second hook x would gain 5 and already stand
  // at 10.
  EXPECT_NEAR(b->localPosition().x, 7.5f, 1e-3);
}

TEST_F(TweenTest, OnCompleteCanStartANewTweenThatMovesFromTheNextFrame) {
  Transform* t = MakeTransform("mover");
  int backDone = 0;
  tween::MoveLocalX(t, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    // The callback runs in frame 30, when x is exactly 10, and the new tween takes that as its
    // start. If it also moved in that frame, the exact check for 10 would fail.
    tween::MoveLocalX(t, 0, 0.5f).SetEase(Ease::Linear).OnComplete(Count(backDone));
  });
  Frames(30);
  EXPECT_EQ(t->localPosition().x, 10);
  EXPECT_EQ(tween::PlayingCount(), 1);
  Frames(15);
  EXPECT_NEAR(t->localPosition().x, 5, 1e-3);
  Frames(15);
  EXPECT_EQ(t->localPosition().x, 0);
  EXPECT_EQ(backDone, 1);
}

TEST_F(TweenTest, OnCompleteMayEndItselfAndCompleteOthers) {
  Transform* a = MakeTransform("a");
  Transform* b = MakeTransform("b");
  int doneA = 0, doneB = 0;
  // The handle is declared first so that the callback can refer to it. It is filled before the
  // callback runs, since the tween ends in a later frame.
  tween::TweenHandle self;
  self = tween::MoveLocalX(a, 1, 0.1f).OnComplete([&] {
    ++doneA;
    self.Complete();  // already over: nothing runs twice
    self.Kill(true);
    // This ends the 10 second tween on b early, from inside the callback of a. The callback of b
    // then calls CompleteAll once more while both are still on the call stack.
    tween::CompleteAll();
  });
  tween::MoveLocalX(b, 5, 10).OnComplete([&] {
    ++doneB;
    tween::CompleteAll();  // nested: finds nothing left to complete
  });
  Frames(6);
  EXPECT_EQ(doneA, 1);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(b->localPosition().x, 5);
  EXPECT_EQ(tween::PlayingCount(), 0);
}

TEST_F(TweenTest, SetterMayKillItsOwnTween) {
  TweenValues* values = MakeValues("values");
  int done = 0;
  tween::TweenHandle h;
  h = tween::To([values] { return values->alpha; },
                [&](float v) {
                  values->alpha = v;
                  // Completing writes the end value 1 through this same setter, so the lambda is
                  // entered again with v above 0.5 and calls Kill a second time. That inner call
                  // must do nothing, or the recursion would not stop and done would pass 1.
                  if (v > 0.5f) h.Kill(true);  // completing from inside its own write
                },
                1, 1, values)
          .SetEase(Ease::Linear)
          .OnComplete(Count(done));
  Frames(60);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(values->alpha, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillAllEndsEverythingWithoutCallbacks) {
  int done = 0;
  for (int i = 0; i < 5; ++i) tween::MoveLocalX(MakeTransform("t" + std::to_string(i)), 1, 1).OnComplete(Count(done));
  EXPECT_EQ(tween::PlayingCount(), 5);
  tween::KillAll();
  EXPECT_EQ(tween::PlayingCount(), 0);
  // These frames last the full second of each tween, so one that survived KillAll would finish
  // here and raise the count.
  Frames(60);
  EXPECT_EQ(done, 0);
}

}  // namespace
