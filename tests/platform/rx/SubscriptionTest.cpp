/*
 * Shows what ends a subscription: a token does it when Dispose is called, not when the token is
 * dropped, while a set ends its members on Clear, Dispose or destruction. The tests push through a
 * subject or a cell and read the recorder to see which subscriptions still run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RxFixture.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"

TEST(SubscriptionTest, DroppingTheTokenKeepsTheSubscriptionRunning) {
  rx::Subject<int> s;
  Recorder<int> r;
  { rx::Subscription forgotten = s.Subscribe(r.OnNext()); }
  s.Subscribe(r.OnNext());  // fire and forget
  s.OnNext(1);
  EXPECT_EQ(r.items, (std::vector<int>{1, 1}));

  rx::Subscription held = s.Subscribe(r.OnNext());
  held = rx::Subscription();  // overwriting drops the handle only
  s.OnNext(2);
  // Three subscriptions are still running although no token is left for them, so the 2 arrives
  // three times on top of the two earlier items.
  EXPECT_EQ(r.items.size(), 5u);
}

TEST(SubscriptionTest, DisposeEndsOnceAndAMovedTokenCarriesTheSubscription) {
  rx::Subject<int> s;
  Recorder<int> r;
  rx::Subscription a = s.Subscribe(r.OnNext());
  rx::Subscription b = std::move(a);
  EXPECT_TRUE(a.IsDisposed());  // empty now
  EXPECT_FALSE(b.IsDisposed());
  // The move left b as the one link to the subscription; if a still reached it, the following 1
  // would be lost.
  a.Dispose();  // an empty token: nothing happens
  s.OnNext(1);
  b.Dispose();
  b.Dispose();
  s.OnNext(2);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
  EXPECT_TRUE(b.IsDisposed());
  EXPECT_FALSE(s.HasObservers());
}

TEST(SubscriptionTest, CreateRunsItsActionOnceOnDispose) {
  int runs = 0;
  rx::Subscription sub = rx::Subscription::Create([&] { ++runs; });
  EXPECT_FALSE(sub.IsDisposed());
  sub.Dispose();
  sub.Dispose();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(sub.IsDisposed());
}

TEST(SubscriptionTest, ASubscriberReleasesWhatItCapturedOnceItEnds) {
  rx::Subject<int> s;
  auto payload = std::make_shared<int>(0);
  std::weak_ptr<int> watch = payload;
  rx::Subscription sub = s.Subscribe([payload](const int&) {});
  // After this the captured copy is the last owner, so watch expires exactly when the callback is
  // destroyed.
  payload.reset();
  EXPECT_FALSE(watch.expired());
  sub.Dispose();
  EXPECT_TRUE(watch.expired());  // the token still exists, its callbacks are gone
}

TEST(SubscriptionSetTest, ClearEndsEverythingAndTheSetStaysUsable) {
  rx::ReactiveProperty<int> cell(0);
  rx::Subject<int> s;
  Recorder<int> r;
  rx::SubscriptionSet dis;
  cell.Subscribe(r.OnNext()).AddTo(dis);
  dis.Add(s.Subscribe(r.OnNext()));
  EXPECT_EQ(dis.Count(), 2u);
  dis.Clear();
  EXPECT_EQ(dis.Count(), 0u);
  cell = 1;
  s.OnNext(1);
  // The single 0 is the cell's first delivery at Subscribe, made before Clear; neither source
  // reaches the recorder after it.
  EXPECT_EQ(r.items, (std::vector<int>{0}));

  s.Subscribe(r.OnNext()).AddTo(dis);
  s.OnNext(2);
  EXPECT_EQ(r.items, (std::vector<int>{0, 2}));
  EXPECT_FALSE(dis.IsDisposed());
}

TEST(SubscriptionSetTest, ADisposedSetEndsLaterAdditionsAtOnce) {
  rx::Subject<int> s;
  Recorder<int> r;
  rx::SubscriptionSet dis;
  dis.Dispose();
  // The argument is evaluated first, so the subject has an observer for a moment until Add ends
  // it.
  dis.Add(s.Subscribe(r.OnNext()));
  s.OnNext(1);
  EXPECT_TRUE(r.items.empty());
  EXPECT_TRUE(dis.IsDisposed());
  EXPECT_FALSE(s.HasObservers());
}

TEST(SubscriptionSetTest, DestroyingTheSetEndsWhatItHolds) {
  rx::Subject<int> s;
  Recorder<int> r;
  {
    // The inner scope destroys the set before anything is pushed. A plain token going out of scope
    // there would have left the subscription running.
    rx::SubscriptionSet disTimer;
    s.Subscribe(r.OnNext()).AddTo(disTimer);
  }
  s.OnNext(1);
  EXPECT_TRUE(r.items.empty());
}

TEST(SubscriptionSetTest, ClearingFromInsideANotificationStopsTheRestOfTheRound) {
  rx::Subject<int> s;
  rx::SubscriptionSet dis;
  Recorder<int> second;
  // Clear also ends the subscription whose callback is running it, so no observers are left, and
  // the second subscriber is gone before its turn.
  s.Subscribe([&](const int&) { dis.Clear(); }).AddTo(dis);
  s.Subscribe(second.OnNext()).AddTo(dis);
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_TRUE(second.items.empty());
  EXPECT_FALSE(s.HasObservers());
}
