/*
 * Checks messages and timers against the engine's component lifetime. A receiver subscribes when
 * enabled and ties the subscription to itself, so disabling it cuts the messages off. Timers
 * advance with the frames the tests run, slowed or stopped by the time scale, and one bound to a
 * component ends with it.
 */
#include "../../platform/engine/EngineFixture.h"
#include "kit/services/MsgBase.h"
#include "kit/services/Rx.h"
#include "platform/engine/Time.h"
#include "platform/rx/Subscription.h"

namespace {

// Counts fruit messages while enabled, like the game screen does.
class FruitCounter : public Component {
  GLASSFUL_COMPONENT(FruitCounter)
 public:
  int count = 0;
  void OnEnable() override {
    MessageBus::Receive(NokShareData::MSG_ADD_FRUIT).Subscribe([this](const MsgPtr&) { ++count; }).AddTo(this);
    MessageBus::Receive(NokShareData::MSG_DEL_FRUIT).Subscribe([this](const MsgPtr& m) {
      // The sender still exists while the message is handled.
      senderAlive = m->sender() != nullptr;
      --count;
    }).AddTo(this);
  }
  // Starts false, so finding it true proves that the delete handler ran and had a sender.
  bool senderAlive = false;
};

}  // namespace

TEST_F(EngineTest, FruitMessagesReachOnlyAnEnabledReceiver) {
  auto* counter = GameObject::Create("GameMode")->AddComponent<FruitCounter>();
  auto* sender = GameObject::Create("Fruit")->AddComponent<NokShareData>();
  MessageBus::Publish(MsgBase::Create(sender, NokShareData::MSG_ADD_FRUIT, 2));
  MessageBus::Publish(MsgBase::Create(sender, NokShareData::MSG_ADD_FRUIT, 3));
  // Nobody subscribed to id 77, so the count stays at 2.
  MessageBus::Publish(MsgBase::Create(sender, 77, 3));
  EXPECT_EQ(counter->count, 2);
  MessageBus::Publish(MsgBase::Create(sender, NokShareData::MSG_DEL_FRUIT, 2));
  Object::Destroy(sender->gameObject());
  EXPECT_TRUE(counter->senderAlive);
  EXPECT_EQ(counter->count, 1);
  counter->SetEnabled(false);
  // If the subscription had outlived the disabling, this would take the count to 0.
  MessageBus::Publish(MsgBase::Create(nullptr, NokShareData::MSG_DEL_FRUIT, 2));
  EXPECT_EQ(counter->count, 1);  // counted by nobody
}

TEST_F(EngineTest, MessageCarriesItsFields) {
  auto m = MsgBase::Create(nullptr, NokShareData::MSG_ADD_FRUIT, 5);
  EXPECT_EQ(m->id(), 1001);
  EXPECT_EQ(m->dataInt(), 5);
  EXPECT_EQ(NokShareData::MSG_DEL_FRUIT, 1002);
  // Once the data is a string, dataInt gives back the fallback passed to it.
  m->setData(std::string("x"));
  EXPECT_EQ(m->dataInt(-1), -1);
}

// The interval ticks twice in the first second, not at all during 120 frames at scale 0, then four
// times in two more seconds, making 6. The bound timer is due at 2 s, but its host is disabled at
// 1 s.
TEST_F(EngineTest, KitTimersRunOnGameTimeAndEndWithTheirComponent) {
  auto* host = GameObject::Create("Host")->AddComponent<NokShareData>();
  int once = 0, bound = 0, ticks = 0;
  Rx::Timer(1.0).Subscribe([&](rx::Unit) { ++once; });
  Rx::Timer(2.0, host).Subscribe([&](rx::Unit) { ++bound; });
  auto interval = Rx::Interval(0.5).Subscribe([&](rx::Unit) { ++ticks; });
  for (int i = 0; i < 60; ++i) Frame();  // 1 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(ticks, 2);
  host->SetEnabled(false);
  Time::timeScale = 0;
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(ticks, 2);  // stands still at time scale 0
  Time::timeScale = 1;
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(bound, 0);  // its component was disabled before it was due
  EXPECT_EQ(ticks, 6);
  // The interval has no component to end it and its callback refers to a local counter, so it is
  // stopped before the test returns.
  interval.Dispose();
}
