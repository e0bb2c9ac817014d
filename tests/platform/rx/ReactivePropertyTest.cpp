/*
 * Pins down when a reactive cell hands a value to its subscribers, and what happens when they set,
 * leave or destroy the cell from inside a delivery. Callbacks log what they receive, and the whole
 * sequence is compared, including the first delivery that Subscribe makes itself. In the
 * re-entrancy tests the order of subscribing matters, because it decides who has already seen a
 * value when the nested change comes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/rx/ReactiveProperty.h"
#include "RxFixture.h"

namespace {

// How many deliveries a subscriber gets from setting `next` over a held `held`, not
// counting the first delivery at subscribe.
template <class T>
int NotificationsFromSetting(const T& held, const T& next) {
  // Subscribe calls back with the held value, so calls is already 1 before SetValue. Setting 4
  // over 3 brings it to 2 and the result is 1; setting 3 over 3 leaves it at 1 and the result is
  // 0.
  rx::ReactiveProperty<T> cell(held);
  int calls = 0;
  cell.Subscribe([&](const T&) { ++calls; });
  cell.SetValue(next);
  return calls - 1;
}

}  // namespace

TEST(ReactivePropertyTest, NewSubscriberGetsTheCurrentValueAtOnce) {
  rx::ReactiveProperty<int> coin(5);
  coin = 7;
  Recorder<int> late;
  // The 5 is missing from the recorder because the cell keeps just its latest value and replays no
  // history.
  coin.Subscribe(late.OnNext());
  EXPECT_EQ(late.items, (std::vector<int>{7}));
  coin.SetValue(9);
  EXPECT_EQ(late.items, (std::vector<int>{7, 9}));
  EXPECT_EQ(coin.Value(), 9);
}

TEST(ReactivePropertyTest, OnlyADifferentValueNotifies) {
  EXPECT_EQ(NotificationsFromSetting<int>(3, 3), 0);
  EXPECT_EQ(NotificationsFromSetting<int>(3, 4), 1);
  EXPECT_EQ(NotificationsFromSetting<bool>(true, true), 0);
  EXPECT_EQ(NotificationsFromSetting<bool>(true, false), 1);
  EXPECT_EQ(NotificationsFromSetting<std::string>("full", "full"), 0);
  EXPECT_EQ(NotificationsFromSetting<std::string>("full", "Full"), 1);
  EXPECT_EQ(NotificationsFromSetting(Vector2(1, 2), Vector2(1, 2)), 0);
  // The y value moves by a single representable float step, so a comparison with a tolerance would
  // give 0 here.
  EXPECT_EQ(NotificationsFromSetting(Vector2(1, 2), Vector2(1, std::nextafter(2.f, 3.f))), 1);
}

// Floats are compared with == exactly: the smallest step notifies, signed zeros are equal,
// NaN is equal to nothing (not even a held NaN).
TEST(ReactivePropertyTest, FloatComparisonIsExactlyWhatEqualsGives) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float held, next;
    int notifications;
  };
  const Case cases[] = {
      {"same", 0.5f, 0.5f, 0},
      {"next float up", 0.5f, std::nextafter(0.5f, 1.f), 1},
      {"-0 over +0", 0.f, -0.f, 0},
      {"+0 over -0", -0.f, 0.f, 0},
      {"NaN over NaN", nan, nan, 1},
      {"NaN over a number", 1.f, nan, 1},
      {"a number over NaN", nan, 1.f, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NotificationsFromSetting<float>(c.held, c.next), c.notifications) << c.what;
  }
}

TEST(ReactivePropertyTest, AnEqualValueIsNotStoredEither) {
  rx::ReactiveProperty<float> level(0.f);
  // Since -0 == +0, the set is treated as no change and the cell keeps its old bits. The check
  // below needs signbit, because == can't tell the two zeros apart.
  level.SetValue(-0.f);
  EXPECT_FALSE(std::signbit(level.Value()));  // the held +0 stays
  level = 1;  // converts like a plain float
  EXPECT_EQ(level.Value(), 1.f);

  rx::ReactiveProperty<float> fizz(std::numeric_limits<float>::quiet_NaN());
  std::vector<bool> seenNaN;
  // NaN values can't be checked with EXPECT_EQ, as NaN differs from itself, so the callback logs
  // isnan flags instead. One delivery at subscribe and one for each of the two sets make three.
  fizz.Subscribe([&](const float& v) { seenNaN.push_back(std::isnan(v)); });
  fizz.SetValue(std::numeric_limits<float>::quiet_NaN());
  fizz.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(seenNaN, (std::vector<bool>{true, true, true}));
}

TEST(ReactivePropertyTest, ForcedNotificationReDeliversAndStores) {
  rx::ReactiveProperty<int> state(2);
  Recorder<int> r;
  state.Subscribe(r.OnNext());
  // Forcing an equal 2 delivers it again, where SetValue(2) would stay silent. The last
  // SetValue(3) finds 3 already held, which is why the record stops at {2, 2, 3}.
  state.SetValueAndForceNotify(2);
  state.SetValueAndForceNotify(3);
  state.SetValue(3);
  EXPECT_EQ(r.items, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(state.Value(), 3);
}

TEST(ReactivePropertyTest, ConvertsToAnObservableThatSharesTheCell) {
  rx::ReactiveProperty<std::string> name("a");
  // The conversion gives a live view of the cell, not a snapshot: a subscriber that came through
  // it still hears "b" later.
  rx::Observable<std::string> stream = name;
  Recorder<std::string> r;
  stream.Subscribe(r.OnNext());
  name.AsObservable().Subscribe(r.OnNext());
  name = "b";
  EXPECT_EQ(r.items, (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST(ReactivePropertyTest, DestroyingTheCellEndsItsSubscriptionsSilently) {
  auto cell = std::make_unique<rx::ReactiveProperty<int>>(1);
  rx::Observable<int> stream = *cell;
  Recorder<int> r;
  rx::Subscription sub = stream.Subscribe(r.OnNext(), r.OnCompleted());
  cell.reset();
  EXPECT_TRUE(sub.IsDisposed());
  EXPECT_EQ(r.completions, 0);
  Recorder<int> late;
  // The stream outlives its cell. Subscribing to it now gives a token that has already ended, and
  // no first value.
  EXPECT_TRUE(stream.Subscribe(late.OnNext()).IsDisposed());
  EXPECT_TRUE(late.items.empty());
}

// ---- Re-entrancy -----------------------------------------------------------------------

// Subscribers A, B, C in that order; the one at `setter` turns 1 into 2 from inside its
// notification. Nobody after the setter sees the stale 1, and everyone ends on 2.
TEST(ReactivePropertyTest, SettingTheCellInsideANotificationLeavesEveryoneOnTheNewest) {
  struct Case {
    int setter;
    std::vector<std::vector<int>> seen;  // A, B, C
  };
  // With setter 0, A gets 1 and sets 2. The round for 1 goes no further, so B and C step from 0
  // straight to 2. With setter 2, A and B already had their 1 before C made the change, so all
  // three lists are {0, 1, 2}.
  const Case cases[] = {
      {0, {{0, 1, 2}, {0, 2}, {0, 2}}},
      {1, {{0, 1, 2}, {0, 1, 2}, {0, 2}}},
      {2, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}},
  };
  for (const auto& c : cases) {
    rx::ReactiveProperty<int> cell(0);
    std::vector<std::vector<int>> seen(3);
    for (int i = 0; i < 3; ++i) {
      // The index is captured by value because the callbacks run again after the loop variable is
      // gone.
      cell.Subscribe([&, i](const int& v) {
        // Logging comes before the nested set, so that 1 is recorded ahead of the 2 it causes.
        seen[i].push_back(v);
        if (i == c.setter && v == 1) cell = 2;
      });
    }
    cell = 1;
    EXPECT_EQ(seen, c.seen) << "setter " << c.setter;
  }
}

TEST(ReactivePropertyTest, AClampingSubscriberSettlesTheCellWithoutStaleDeliveries) {
  rx::ReactiveProperty<int> coin(0);
  Recorder<int> before, after;
  coin.Subscribe(before.OnNext());
  coin.Subscribe([&](const int& v) {
    // The guard ends the recursion: when 10 comes back to this subscriber it is not above 10, so
    // nothing is set again.
    if (v > 10) coin = 10;
  });
  coin.Subscribe(after.OnNext());
  coin = 15;
  EXPECT_EQ(before.items, (std::vector<int>{0, 15, 10}));
  EXPECT_EQ(after.items, (std::vector<int>{0, 10}));
  EXPECT_EQ(coin.Value(), 10);
}

TEST(ReactivePropertyTest, ASubscriberEndedDuringANotificationIsNotCalledAfterwards) {
  rx::ReactiveProperty<int> cell(0);
  std::vector<std::string> calls;
  rx::Subscription self, other;
  // The first delivery runs inside Subscribe, before self is assigned, so the token is still empty
  // at 0. Waiting for 1 makes Dispose act on the real subscription.
  self = cell.Subscribe([&](const int& v) {
    calls.push_back("self " + std::to_string(v));
    if (v == 1) self.Dispose();
  });
  cell.Subscribe([&](const int& v) {
    calls.push_back("killer " + std::to_string(v));
    // The subscriber behind other is later in this same round, so ending it here means it never
    // gets the 1.
    if (v == 1) other.Dispose();
  });
  other = cell.Subscribe([&](const int& v) { calls.push_back("other " + std::to_string(v)); });
  cell = 1;
  cell = 2;
  EXPECT_EQ(calls, (std::vector<std::string>{"self 0", "killer 0", "other 0", "self 1", "killer 1", "killer 2"}));
  EXPECT_TRUE(self.IsDisposed());
  EXPECT_TRUE(other.IsDisposed());
  EXPECT_TRUE(cell.HasObservers());
}

TEST(ReactivePropertyTest, ASubscriberAddedDuringANotificationGetsTheFirstDeliveryOnly) {
  rx::ReactiveProperty<int> cell(0);
  Recorder<int> added;
  cell.Subscribe([&](const int& v) {
    // The cell already holds 1 while its round runs, so the new subscriber gets 1 from Subscribe.
    // If the running round reached it too, the record would be {1, 1}.
    if (v == 1) cell.Subscribe(added.OnNext());
  });
  cell = 1;
  EXPECT_EQ(added.items, (std::vector<int>{1}));  // at subscribe, not again in that round
  cell = 2;
  EXPECT_EQ(added.items, (std::vector<int>{1, 2}));
}

TEST(ReactivePropertyTest, AFirstDeliveryThatSetsTheCellReachesTheNewSubscriberToo) {
  rx::ReactiveProperty<int> cell(0);
  Recorder<int> old;
  cell.Subscribe(old.OnNext());
  std::vector<int> seen;
  cell.Subscribe([&](const int& v) {
    seen.push_back(v);
    if (v == 0) cell = 5;  // a store that corrects the value it is first handed
  });
  // The nested set happens before Subscribe has returned, so the newcomer must already be
  // registered during its first delivery, or it would miss the 5.
  EXPECT_EQ(seen, (std::vector<int>{0, 5}));
  EXPECT_EQ(old.items, (std::vector<int>{0, 5}));
}

TEST(ReactivePropertyTest, TheCellMayBeDestroyedByItsOwnSubscriber) {
  auto cell = std::make_unique<rx::ReactiveProperty<std::string>>("x");
  int laterCalls = 0;
  cell->Subscribe([&](const std::string& v) {
    // This destroys the cell while its SetValue is still on the call stack, so SetValue must not
    // touch the cell's members after such a callback returns.
    if (v == "bye") cell.reset();
  });
  cell->Subscribe([&](const std::string&) { ++laterCalls; });
  cell->SetValue("bye");
  EXPECT_EQ(cell, nullptr);
  EXPECT_EQ(laterCalls, 1);  // the first delivery only: the round ended with the cell
}
