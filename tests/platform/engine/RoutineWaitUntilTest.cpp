// A routine that waits on a condition handed to it: it goes on once the condition holds, and
// stopped while it waits, its frame and the condition go exactly once.
#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "platform/engine/Routine.h"

namespace {

Routine WaitOn(std::function<bool()> until, std::shared_ptr<int> held) {
  co_await WaitUntil{std::move(until)};
  ++*held;
}

class RoutineWaitUntilTest : public EngineTest {};

TEST_F(RoutineWaitUntilTest, AWaitingConditionHandedInIsReleasedOnceWhenTheOwnerGoes) {
  auto counter = std::make_shared<int>(0);
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> captured = token;
  GameObject* owner = GameObject::Create("owner");
  ASSERT_TRUE(Routines::Start(owner, WaitOn([token] { return false; }, counter)));
  token.reset();
  Frame();
  EXPECT_FALSE(captured.expired()) << "the waiting routine holds its condition";
  Object::DestroyNow(owner);
  Frame();
  EXPECT_TRUE(captured.expired()) << "released with the routine";
  EXPECT_EQ(*counter, 0);
}

TEST_F(RoutineWaitUntilTest, AConditionThatComesTrueLetsTheRoutineGoOn) {
  auto counter = std::make_shared<int>(0);
  bool ready = false;
  GameObject* owner = GameObject::Create("owner");
  ASSERT_TRUE(Routines::Start(owner, WaitOn([&ready] { return ready; }, counter)));
  Frame();
  EXPECT_EQ(*counter, 0);
  ready = true;
  Frame();
  EXPECT_EQ(*counter, 1);
}

}  // namespace
