#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/run/RunHooks.h"
#include "platform/rx/ComponentBinding.h"
#include "platform/rx/Subject.h"
#include "platform/rx/TimeScheduler.h"

namespace {

class Holder : public Component {
  GLASSFUL_COMPONENT(Holder)
 public:
  std::function<void(Holder*)> onAwake;
  void Awake() override {
    if (onAwake) onAwake(this);
  }
};

class ComponentBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunHooks::StartOver();
    SceneManager::CreateScene("RxBinding");
  }
  void TearDown() override {
    RunHooks::StartOver();
  }
  static Holder* MakeHolder(const std::string& name) { return GameObject::Create(name)->AddComponent<Holder>(); }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Frame(0.25f);
  }
};

}  // namespace

// A 2 s timer bound to a component that goes away after 1 s never signals; it completes
// then instead. Each way of going away counts.
TEST_F(ComponentBindingTest, ABoundTimerEndsWithoutASignalWhenItsComponentGoes) {
  struct Case {
    const char* what;
    std::function<void(Holder*)> goAway;  // empty: stays
    int signals, completions;
  };
  const Case cases[] = {
      {"stays enabled", nullptr, 1, 1},
      {"component disabled", [](Holder* h) { h->SetEnabled(false); }, 0, 1},
      {"object deactivated", [](Holder* h) { h->gameObject()->SetActive(false); }, 0, 1},
      {"object destroyed", [](Holder* h) { Object::DestroyNow(h->gameObject()); }, 0, 1},
  };
  for (const auto& c : cases) {
    Holder* owner = MakeHolder(c.what);
    int signals = 0, completions = 0;
    rx::Timer(2.0, owner).Subscribe([&] { ++signals; }, [&] { ++completions; });
    Frames(4);  // 1 s
    EXPECT_EQ(completions, 0) << c.what;
    if (c.goAway) c.goAway(owner);
    Frames(8);  // 3 s
    EXPECT_EQ(signals, c.signals) << c.what;
    EXPECT_EQ(completions, c.completions) << c.what;
    EXPECT_EQ(rx::detail::RunningTimeSubscriptions(FramePhase::Update), 0u) << c.what;
  }
}

TEST_F(ComponentBindingTest, ABoundTimerWithoutAComponentCompletesAtOnce) {
  int signals = 0, completions = 0;
  Holder* gone = MakeHolder("gone");
  auto stream = rx::Timer(0.5, gone);
  Object::DestroyNow(gone->gameObject());
  stream.Subscribe([&] { ++signals; }, [&] { ++completions; });
  rx::Timer(0.5, nullptr).Subscribe([&] { ++signals; }, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
  Frames(4);
  EXPECT_EQ(signals, 0);
}

TEST_F(ComponentBindingTest, DisposingABoundTimerEndsItSilently) {
  Holder* owner = MakeHolder("owner");
  int signals = 0, completions = 0;
  rx::Subscription sub = rx::Timer(0.5, owner).Subscribe([&] { ++signals; }, [&] { ++completions; });
  sub.Dispose();
  owner->SetEnabled(false);
  Frames(4);
  EXPECT_EQ(signals, 0);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(ComponentBindingTest, ASubscriptionBoundToAComponentEndsAtItsDisableForGood) {
  rx::Subject<int> clicks;
  Holder* owner = MakeHolder("button");
  std::vector<int> got;
  rx::Subscription& token = clicks.Subscribe([&](const int& v) { got.push_back(v); }).AddTo(owner);
  (void)token;
  clicks.OnNext(1);
  owner->SetEnabled(false);
  clicks.OnNext(2);
  owner->SetEnabled(true);  // a new enable does not bring it back
  clicks.OnNext(3);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_FALSE(clicks.HasObservers());
}

TEST_F(ComponentBindingTest, ABindingMadeInAwakeLastsUntilTheFirstDisable) {
  rx::Subject<int> clicks;
  std::vector<int> got;
  GameObject* go = GameObject::Create("late");
  go->SetActive(false);
  Holder* owner = go->AddComponent<Holder>();
  owner->onAwake = [&](Holder* self) { clicks.Subscribe([&](const int& v) { got.push_back(v); }).AddTo(self); };
  go->SetActive(true);  // wakes, then enables
  clicks.OnNext(1);
  go->SetActive(false);
  clicks.OnNext(2);
  EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST_F(ComponentBindingTest, BindingToNoComponentEndsAtOnceAndAnEndedOneStaysEnded) {
  rx::Subject<int> clicks;
  int calls = 0;
  clicks.Subscribe([&](const int&) { ++calls; }).AddTo(nullptr);
  Holder* owner = MakeHolder("owner");
  rx::Subscription sub = clicks.Subscribe([&](const int&) { ++calls; });
  sub.AddTo(owner).Dispose();
  owner->SetEnabled(false);  // the bound action finds nothing left to end
  clicks.OnNext(1);
  EXPECT_EQ(calls, 0);
}

// A component that was never enabled gets no disable call; its destruction still ends what
// was bound to it: the bound timer completes without ever signalling.
TEST_F(ComponentBindingTest, BindingsOnANeverEnabledComponentEndWhenItIsDestroyed) {
  rx::Subject<int> clicks;
  int calls = 0, signals = 0, completions = 0;
  GameObject* go = GameObject::Create("asleep");
  go->SetActive(false);
  Holder* owner = go->AddComponent<Holder>();
  clicks.Subscribe([&](const int&) { ++calls; }).AddTo(owner);
  rx::Subscription timer = rx::Timer(0.5, owner).Subscribe([&] { ++signals; }, [&] { ++completions; });
  Object::DestroyNow(go);
  clicks.OnNext(1);
  Frames(40);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(signals, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(timer.IsDisposed());
  EXPECT_FALSE(clicks.HasObservers());
}

// A component that lives long and is never disabled keeps no disable action for bindings that
// ended by themselves: neither subscriptions whose stream completed or was ended through their
// token, nor timers that went off.
TEST_F(ComponentBindingTest, BindingsThatEndedByThemselvesLeaveNoDisableActionBehind) {
  Holder* holder = MakeHolder("long-lived");
  for (int i = 0; i < 1000; ++i) {
    rx::Subject<int> stream;
    stream.Subscribe([](int) {}).AddTo(holder);
    stream.OnCompleted();
    rx::Subject<int> other;
    rx::Subscription ended = other.Subscribe([](int) {});
    ended.AddTo(holder);
    ended.Dispose();
    rx::Timer(0.1, holder).Subscribe([](rx::Unit) {});
    Frames(1);
  }
  EXPECT_LT(holder->PendingDisableActions(), 64u);

  // One that still runs is still ended by the disable.
  rx::Subject<int> live;
  int seen = 0;
  live.Subscribe([&](int v) { seen += v; }).AddTo(holder);
  for (int i = 0; i < 200; ++i) rx::Subject<int>().Subscribe([](int) {}).AddTo(holder);  // their streams went away
  holder->SetEnabled(false);
  live.OnNext(1);
  EXPECT_EQ(seen, 0);
}
