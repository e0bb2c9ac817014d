/*
 * Checks how messages travel through a broker: Publish hands the message, before it returns, to
 * the receivers subscribed at that moment under the message's static type. Nothing is stored for
 * later receivers. The tests use a broker of their own, except the last, which shares the
 * process-wide one and has to clean up after itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RxFixture.h"
#include "platform/rx/MessageBroker.h"

namespace {

struct Msg {
  int id = 0;
  int data = 0;
};
struct OtherMsg {
  int id = 0;
};
struct DerivedMsg : Msg {};

}  // namespace

TEST(MessageBrokerTest, DeliversOnlyToTheReceiversSubscribedWhenPublishing) {
  rx::MessageBroker broker;
  std::vector<std::string> got;
  broker.Publish(Msg{1001, 0});  // nobody receives yet: lost, not kept for later
  rx::Subscription early = broker.Receive<Msg>().Subscribe([&](const Msg& m) { got.push_back("early " + std::to_string(m.data)); });
  broker.Publish(Msg{1001, 1});
  // The returned token is dropped at once, yet this receiver still gets message 2: letting a token
  // go does not end the subscription.
  broker.Receive<Msg>().Subscribe([&](const Msg& m) { got.push_back("late " + std::to_string(m.data)); });
  early.Dispose();
  broker.Publish(Msg{1002, 2});
  EXPECT_EQ(got, (std::vector<std::string>{"early 1", "late 2"}));
}

TEST(MessageBrokerTest, PublishReturnsAfterEveryReceiverHandledTheMessage) {
  rx::MessageBroker broker;
  int handled = 0;
  broker.Receive<Msg>().Subscribe([&](const Msg&) { ++handled; });
  broker.Receive<Msg>().Where([](const Msg& m) { return m.id == 1002; }).Subscribe([&](const Msg&) { ++handled; });
  broker.Publish(Msg{1002, 0});
  EXPECT_EQ(handled, 2);
}

TEST(MessageBrokerTest, MessagesAreKeyedByTheirExactType) {
  rx::MessageBroker broker;
  int msgs = 0, others = 0;
  broker.Receive<Msg>().Subscribe([&](const Msg&) { ++msgs; });
  broker.Receive<OtherMsg>().Subscribe([&](const OtherMsg&) { ++others; });
  broker.Publish(OtherMsg{1});
  // Nobody receives DerivedMsg, and the Msg receiver must not get it through the base class, so
  // msgs stays 0 here.
  broker.Publish(DerivedMsg{});
  const Msg& asBase = DerivedMsg{};
  broker.Publish(asBase);  // the static type decides
  EXPECT_EQ(others, 1);
  EXPECT_EQ(msgs, 1);
}

TEST(MessageBrokerTest, AReceiverAddedWhilePublishingGetsOnlyLaterMessages) {
  rx::MessageBroker broker;
  std::vector<int> late;
  // First ends this outer receiver after message 1, so one inner receiver is added. It misses
  // message 1, whose delivery is under way, and gets message 2.
  broker.Receive<Msg>().First().Subscribe([&](const Msg&) {
    broker.Receive<Msg>().Subscribe([&](const Msg& m) { late.push_back(m.data); });
    broker.Receive<OtherMsg>();  // a new channel while publishing
  });
  broker.Publish(Msg{1, 1});
  broker.Publish(Msg{1, 2});
  EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST(MessageBrokerTest, TheDefaultBrokerIsOneForTheProcess) {
  auto& broker = rx::MessageBroker::Default();
  EXPECT_EQ(&broker, &rx::MessageBroker::Default());
  int got = 0;
  rx::Subscription sub = broker.Receive<Msg>().Subscribe([&](const Msg& m) { got = m.data; });
  rx::MessageBroker::Default().Publish(Msg{1001, 5});
  // The default broker outlives this test and the handler refers to the local got, so the
  // subscription must end here.
  sub.Dispose();
  EXPECT_EQ(got, 5);
}
