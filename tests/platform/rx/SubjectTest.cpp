/*
 * Fixes the delivery rules of a subject, which holds no value and passes each item on during the
 * OnNext call, in subscription order. Several tests push, complete, subscribe, dispose or destroy
 * from inside a callback to show what becomes of the round in progress. Completing and destroying
 * both end the subscriptions, but only completing runs the completion callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RxFixture.h"
#include "platform/rx/Subject.h"

TEST(SubjectTest, DeliversToCurrentSubscribersInSubscriptionOrder) {
  rx::Subject<int> clicks;
  EXPECT_FALSE(clicks.HasObservers());
  clicks.OnNext(0);  // nobody listens: dropped
  std::vector<std::string> calls;
  clicks.Subscribe([&](const int& v) { calls.push_back("a" + std::to_string(v)); });
  // The observable feeds the same subscriber list as the subject, so this callback takes its place
  // behind "a".
  clicks.AsObservable().Subscribe([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
  EXPECT_TRUE(clicks.HasObservers());
  clicks.OnNext(1);
  clicks.OnNext(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(SubjectTest, AnItemPushedFromInsideANotificationIsDeliveredInFullFirst) {
  rx::Subject<int> s;
  std::vector<std::string> calls;
  s.Subscribe([&](const int& v) {
    calls.push_back("a" + std::to_string(v));
    // The nested call runs a whole round before the outer one goes on, so "b" sees 2 before 1. The
    // outer item is not dropped as stale, in contrast to a set inside a ReactiveProperty
    // notification.
    if (v == 1) s.OnNext(2);
  });
  s.Subscribe([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
  s.OnNext(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(SubjectTest, CompletionEndsEveryoneAndLaterSubscribersAreToldAtOnce) {
  rx::Subject<int> s;
  Recorder<int> first, second;
  rx::Subscription sub = s.Subscribe(first.OnNext(), first.OnCompleted());
  s.OnNext(1);
  s.OnCompleted();
  // Completion is final: the repeated call leaves the count at 1, and the item pushed after it
  // goes nowhere.
  s.OnCompleted();
  s.OnNext(2);
  EXPECT_EQ(first.items, (std::vector<int>{1}));
  EXPECT_EQ(first.completions, 1);
  EXPECT_TRUE(sub.IsDisposed());
  EXPECT_FALSE(s.HasObservers());

  EXPECT_TRUE(s.Subscribe(second.OnNext(), second.OnCompleted()).IsDisposed());
  EXPECT_EQ(second.completions, 1);
  EXPECT_TRUE(second.items.empty());
}

TEST(SubjectTest, CompletingDuringARoundSkipsTheRestOfIt) {
  rx::Subject<int> s;
  Recorder<int> later;
  // Completing ends the second subscriber before the round gets to it, so it is told of the end
  // but never receives the 1.
  s.Subscribe([&](const int&) { s.OnCompleted(); });
  s.Subscribe(later.OnNext(), later.OnCompleted());
  s.OnNext(1);
  EXPECT_TRUE(later.items.empty());
  EXPECT_EQ(later.completions, 1);
}

TEST(SubjectTest, SubscriptionsMadeOrEndedDuringARoundFollowTheRoundRules) {
  rx::Subject<int> s;
  Recorder<int> added, ended;
  rx::Subscription endedSub;
  s.Subscribe([&](const int& v) {
    if (v == 1) {
      // With no current value to hand over, Subscribe delivers nothing here, and the newcomer is
      // left out of the running round. Its first item is therefore 2.
      s.Subscribe(added.OnNext());
      endedSub.Dispose();
    }
  });
  endedSub = s.Subscribe(ended.OnNext());
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_EQ(added.items, (std::vector<int>{2}));
  EXPECT_TRUE(ended.items.empty());
}

TEST(SubjectTest, DestroyingTheSubjectEndsItsStreamSilently) {
  auto s = std::make_unique<rx::Subject<int>>();
  rx::Observable<int> stream = s->AsObservable();
  Recorder<int> r, afterwards;
  rx::Subscription sub = stream.Subscribe(r.OnNext(), r.OnCompleted());
  // The callback drops the owner of the subject that is calling it, so OnNext must not rely on the
  // subject's members afterwards. The recorder r subscribed earlier and already has its 1.
  s->Subscribe([&](const int&) { s.reset(); });  // destroyed by its own subscriber
  stream.Subscribe(afterwards.OnNext());
  s->OnNext(1);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
  EXPECT_TRUE(afterwards.items.empty());  // came after the destroyer in that round
  EXPECT_EQ(r.completions, 0);
  EXPECT_TRUE(sub.IsDisposed());
  EXPECT_TRUE(stream.Subscribe(r.OnNext()).IsDisposed());
}

TEST(SubjectTest, AStreamThatNeverEmitsIsTheDefault) {
  rx::Observable<int> never;
  Recorder<int> r;
  EXPECT_TRUE(never.Subscribe(r.OnNext(), r.OnCompleted()).IsDisposed());
  EXPECT_TRUE(r.items.empty());
  EXPECT_EQ(r.completions, 0);
}

TEST(SubjectTest, ValueLessStreamsTakeCallbacksWithOrWithoutTheUnit) {
  rx::Subject<rx::Unit> tick;
  int withArg = 0, without = 0, completed = 0;
  tick.Subscribe([&](const rx::Unit&) { ++withArg; });
  tick.Subscribe([&] { ++without; }, [&] { ++completed; });
  tick.OnNext({});
  tick.OnCompleted();
  EXPECT_EQ(withArg, 1);
  EXPECT_EQ(without, 1);
  EXPECT_EQ(completed, 1);
}
