/*
 * Feeds streams through the operators and checks what comes out, how often the end is signalled
 * and whether the source is let go. Where, Select, First, Skip and Pairwise act inside the push
 * itself, so their results are checked straight after it. Sample and Delay move only when frames
 * run, so their tests step game time by hand, in steps of half a second that add up exactly. The
 * last test checks that ended chains free what their subscribers captured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RxFixture.h"
#include "platform/rx/FrameTicks.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace {

// T is deduced from the subject alone, which is what lets callers pass a plain braced list as
// items.
template <class T>
void PushAll(rx::Subject<T>& s, const std::vector<T>& items) {
  for (const auto& v : items) s.OnNext(v);
}

}  // namespace

TEST(OperatorsTest, WhereFiltersAndSelectMapsToANewType) {
  rx::Subject<int> ids;
  Recorder<int> even;
  Recorder<std::string> names;
  ids.Where([](int v) { return v % 2 == 0; }).Subscribe(even.OnNext(), even.OnCompleted());
  ids.Select([](int v) { return "id" + std::to_string(v); }).Subscribe(names.OnNext(), names.OnCompleted());
  PushAll(ids, {1, 2, 3, 4});
  ids.OnCompleted();
  EXPECT_EQ(even.items, (std::vector<int>{2, 4}));
  EXPECT_EQ(names.items, (std::vector<std::string>{"id1", "id2", "id3", "id4"}));
  EXPECT_EQ(even.completions, 1);
  EXPECT_EQ(names.completions, 1);
}

TEST(OperatorsTest, DisposingAnOperatorsTokenEndsTheUpstreamSubscription) {
  rx::Subject<int> s;
  Recorder<int> r;
  // One token stands for both links of the chain: disposing it has to reach through Select and
  // Where to the subject.
  rx::Subscription sub = s.Where([](int) { return true; }).Select([](int v) { return v * 10; }).Subscribe(r.OnNext());
  s.OnNext(1);
  sub.Dispose();
  s.OnNext(2);
  EXPECT_EQ(r.items, (std::vector<int>{10}));
  EXPECT_FALSE(s.HasObservers());
}

TEST(OperatorsTest, FirstTakesOneItemCompletesAndLeavesTheSource) {
  rx::Subject<int> s;
  Recorder<int> r;
  rx::Subscription sub = s.First().Subscribe(r.OnNext(), r.OnCompleted());
  PushAll(s, {7, 8});
  EXPECT_EQ(r.items, (std::vector<int>{7}));
  EXPECT_EQ(r.completions, 1);
  EXPECT_FALSE(s.HasObservers());
  EXPECT_TRUE(sub.IsDisposed());
}

TEST(OperatorsTest, FirstOfAValueCellTakesTheFirstDeliveryAndUnsubscribesAtOnce) {
  rx::ReactiveProperty<int> coin(3);
  Recorder<int> r;
  // The cell delivers its current value, 3, on subscribing, so First has taken its item and
  // finished before Subscribe returns. The later 4 finds no observer.
  coin.First().Subscribe(r.OnNext(), r.OnCompleted());
  coin = 4;
  EXPECT_EQ(r.items, (std::vector<int>{3}));
  EXPECT_EQ(r.completions, 1);
  EXPECT_FALSE(coin.HasObservers());
}

TEST(OperatorsTest, FirstIgnoresAnItemPushedFromInsideItsOwnDelivery) {
  rx::Subject<int> s;
  Recorder<int> r;
  s.First().Subscribe([&](const int& v) {
    r.items.push_back(v);
    // First has to close before it hands the item on; otherwise 1 would push 2, 2 would push 3,
    // and the recursion would not end.
    s.OnNext(v + 1);
  });
  s.OnNext(1);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
}

TEST(OperatorsTest, FirstDisposedInsideItsDeliveryIsNotCompleted) {
  rx::Subject<int> s;
  Recorder<int> r;
  // Declared first so the handler can capture it. That works because a Subject delivers nothing on
  // subscribing: sub is already assigned when the item arrives.
  rx::Subscription sub;
  sub = s.First().Subscribe([&](const int& v) {
    r.items.push_back(v);
    // Disposing in the middle of the delivery suppresses the completion that First would send
    // right after its item.
    sub.Dispose();
  }, r.OnCompleted());
  s.OnNext(1);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
  EXPECT_EQ(r.completions, 0);
}

TEST(OperatorsTest, FirstOfAStreamThatEndsEmptyJustCompletes) {
  rx::Subject<int> s;
  Recorder<int> r;
  s.First().Subscribe(r.OnNext(), r.OnCompleted());
  s.OnCompleted();
  EXPECT_TRUE(r.items.empty());
  EXPECT_EQ(r.completions, 1);
}

TEST(OperatorsTest, SkipDropsTheFirstItemsOfEachSubscription) {
  struct Case {
    int count;
    std::vector<int> expected;
  };
  // A count of zero or less skips nothing, and one beyond the three items pushed leaves nothing.
  const Case cases[] = {{0, {1, 2, 3}}, {1, {2, 3}}, {3, {}}, {5, {}}, {-1, {1, 2, 3}}};
  for (const auto& c : cases) {
    rx::Subject<int> s;
    Recorder<int> r;
    s.Skip(c.count).Subscribe(r.OnNext());
    PushAll(s, {1, 2, 3});
    EXPECT_EQ(r.items, c.expected) << "skip " << c.count;
  }
  // The usual use: a value cell without its first delivery.
  rx::ReactiveProperty<int> cell(0);
  Recorder<int> changes;
  // The skipped item is the cell's starting 0, so only real changes are recorded.
  cell.Skip(1).Subscribe(changes.OnNext());
  cell = 1;
  EXPECT_EQ(changes.items, (std::vector<int>{1}));
}

TEST(OperatorsTest, PairwiseYieldsEachItemWithTheOneBefore) {
  rx::Subject<std::string> s;
  std::vector<std::string> pairs;
  // The first item has no predecessor and yields nothing, so three items make two pairs.
  s.Pairwise().Subscribe([&](const rx::Pair<std::string>& p) { pairs.push_back(p.Previous + ">" + p.Current); });
  s.OnNext("a");
  EXPECT_TRUE(pairs.empty());
  PushAll(s, {"b", "c"});
  EXPECT_EQ(pairs, (std::vector<std::string>{"a>b", "b>c"}));
}

// ---- Sample and Delay run on game time --------------------------------------------------

class TimedOperatorsTest : public RxTest {};

TEST_F(TimedOperatorsTest, SampleEmitsTheLatestNewItemEachPeriod) {
  rx::Subject<int> s;
  Recorder<int> r;
  s.Sample(1.0).Subscribe(r.OnNext(), r.OnCompleted());
  // Both items fall in the first period, so 2 replaces 1 before the tick and 1 is never emitted.
  PushAll(s, {1, 2});
  Frame(0.5f);
  EXPECT_TRUE(r.items.empty());
  Frame(0.5f);  // 1 s: the first tick
  EXPECT_EQ(r.items, (std::vector<int>{2}));
  Frames(2, 0.5f);  // nothing new arrived
  EXPECT_EQ(r.items, (std::vector<int>{2}));
  s.OnNext(3);
  Frames(2, 0.5f);
  EXPECT_EQ(r.items, (std::vector<int>{2, 3}));
  // The source ends with an item pending: it still comes at the next tick, then the end.
  s.OnNext(4);
  // The end is held back with the pending 4: both come out at the tick at 4 s, the item first.
  s.OnCompleted();
  EXPECT_EQ(r.completions, 0);
  Frames(2, 0.5f);
  EXPECT_EQ(r.items, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(r.completions, 1);
  EXPECT_EQ(rx::detail::RunningTimeSubscriptions(FramePhase::Update), 0u);
}

TEST_F(TimedOperatorsTest, SampleStandsStillAtTimeScaleZero) {
  rx::Subject<int> s;
  Recorder<int> r;
  s.Sample(0.5).Subscribe(r.OnNext());
  s.OnNext(1);
  // Four frames of 0.5 s would cover four sampling periods, but at scale zero they add no game
  // time. The item stays pending and comes out on the first frame after the scale returns to 1.
  Time::timeScale = 0;
  Frames(4, 0.5f);
  EXPECT_TRUE(r.items.empty());
  Time::timeScale = 1;
  Frame(0.5f);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
}

TEST_F(TimedOperatorsTest, DelayDeliversEachItemAndTheEndLaterInOrder) {
  rx::Subject<int> s;
  Recorder<int> r;
  // Each signal has its own due time: item 1 arrives at 0 s and is due at 1 s, item 2 at 0.5 s and
  // due at 1.5 s, the end at 1 s and due at 2 s.
  rx::Subscription sub = s.Delay(1.0).Subscribe(r.OnNext(), r.OnCompleted());
  s.OnNext(1);
  Frame(0.5f);
  s.OnNext(2);  // after this frame's tick: waits a full second from here
  Frame(0.5f);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
  s.OnCompleted();
  Frame(0.5f);
  EXPECT_EQ(r.items, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.completions, 0);
  Frame(0.5f);
  EXPECT_EQ(r.completions, 1);
  EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(TimedOperatorsTest, DelayDoesNotCountTheDeltaOfTheFrameAnItemArrivedIn) {
  rx::Subject<int> s;
  Recorder<int> r;
  s.Delay(1.0).Subscribe(r.OnNext());
  // Plays one frame by hand so that the item can arrive between the clock's advance and the Update
  // phase. This frame's 0.5 s passed before the item came and must not count towards its delay, so
  // two more full frames are needed.
  Time::Advance(0.5f);
  s.OnNext(1);  // during the frame, before its Update phase
  FrameLoop::RunPhase(FramePhase::Update);
  Frame(0.5f);
  EXPECT_TRUE(r.items.empty());
  Frame(0.5f);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
}

TEST_F(TimedOperatorsTest, DelayHoldsItsItemsAtTimeScaleZeroAndDropsThemOnDispose) {
  rx::Subject<int> s;
  Recorder<int> r;
  rx::Subscription sub = s.Delay(0.5).Subscribe(r.OnNext());
  s.OnNext(1);
  Time::timeScale = 0;
  Frames(3, 0.5f);
  EXPECT_TRUE(r.items.empty());
  Time::timeScale = 1;
  Frame(0.5f);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
  s.OnNext(2);
  // Item 2 is still waiting here. The two frames that follow last twice the delay, so it would
  // show up if Dispose had not dropped it.
  sub.Dispose();
  Frames(2, 0.5f);
  EXPECT_EQ(r.items, (std::vector<int>{1}));
  EXPECT_FALSE(s.HasObservers());
  EXPECT_EQ(rx::detail::RunningTimeSubscriptions(FramePhase::Update), 0u);
}

TEST_F(TimedOperatorsTest, FirstOfALateFrameTickFiresOnceAndStopsTheTick) {
  int calls = 0;
  // First unsubscribes from inside the tick on the first frame, so the tick must cope with being
  // removed while it runs. The running count drops from 1 to 0.
  rx::EveryLateUpdate().First().Subscribe([&] { ++calls; });
  EXPECT_EQ(rx::detail::RunningTimeSubscriptions(FramePhase::LateUpdate), 1u);
  Frames(3, 0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rx::detail::RunningTimeSubscriptions(FramePhase::LateUpdate), 0u);
}

// Operators keep their state alive through the subscriptions they make; once a chain has
// ended, everything the subscriber captured must be released (no ownership cycles left).
TEST_F(TimedOperatorsTest, AnEndedChainReleasesWhatTheSubscriberCaptured) {
  using Chain = std::function<rx::Observable<int>(const rx::Observable<int>&)>;
  struct Case {
    const char* what;
    Chain chain;
  };
  // Chained cases such as First.First and Delay.First are here because each operator holds state
  // of its own, and the inner one must be let go as well.
  const Case cases[] = {
      {"Where", [](const rx::Observable<int>& o) { return o.Where([](int) { return true; }); }},
      {"Select", [](const rx::Observable<int>& o) { return o.Select([](int v) { return v; }); }},
      {"First", [](const rx::Observable<int>& o) { return o.First(); }},
      {"First.First", [](const rx::Observable<int>& o) { return o.First().First(); }},
      {"Skip", [](const rx::Observable<int>& o) { return o.Skip(1); }},
      {"Pairwise", [](const rx::Observable<int>& o) { return o.Pairwise().Select([](const rx::Pair<int>& p) { return p.Current; }); }},
      {"Sample", [](const rx::Observable<int>& o) { return o.Sample(0.5); }},
      {"Delay", [](const rx::Observable<int>& o) { return o.Delay(0.5); }},
      {"Delay.First", [](const rx::Observable<int>& o) { return o.Delay(0.5).First(); }},
  };
  for (const auto& c : cases) {
    // Both ways of ending are tried, since disposal comes from the subscriber's side and
    // completion from the source's.
    for (bool byDispose : {true, false}) {
      rx::Subject<int> s;
      auto payload = std::make_shared<int>(0);
      std::weak_ptr<int> watch = payload;
      rx::Subscription sub = c.chain(s).Subscribe([payload](const int&) {}, [payload] {});
      // Drops the test's own reference, so only the two callbacks keep the payload alive. The weak
      // pointer expires once both have been destroyed.
      payload.reset();
      // Gets each chain past its first item before it is ended. The First cases end by themselves
      // here, so the dispose or completion below meets a chain that has already finished.
      s.OnNext(1);
      Frame(0.5f);
      if (byDispose) {
        sub.Dispose();
      } else {
        s.OnCompleted();
        // Sample and Delay pass the end on only at a later tick; two frames make 1 s, enough for
        // their 0.5 s.
        Frames(2, 0.5f);
      }
      EXPECT_TRUE(sub.IsDisposed()) << c.what << (byDispose ? " disposed" : " completed");
      // The token is still in scope at this point, so an ended token must not hold on to the
      // callbacks either.
      EXPECT_TRUE(watch.expired()) << c.what << (byDispose ? " disposed" : " completed");
    }
  }
}
