// The permission helper: answers come in the frame after the request.
#include "CameraFixture.h"

namespace {

using camera::permission::Answer;
using camera_test::CameraTest;

struct PermissionCase {
  Answer answer;
  std::vector<bool> devices;
  bool granted;
};

// Takes WithParamInterface rather than TestWithParam because CameraTest already derives from
// testing::Test, and a second Test base would be ambiguous.
class PermissionAnswerTest : public CameraTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionAnswerTest, AnswersInTheNextFrameWithOneCallback) {
  const PermissionCase& c = GetParam();
  camera::UseTestDevices(c.devices);
  camera::permission::SetAnswer(c.answer);
  Frame();
  int grants = 0, refusals = 0;
  camera::permission::Request([&] { ++grants; }, [&] { ++refusals; });
  // Even a Grant answer is not visible until the frame that delivers it.
  EXPECT_FALSE(camera::permission::IsGranted());
  EXPECT_EQ(grants + refusals, 0);  // not in the frame of the request
  Frame();
  EXPECT_EQ(grants, c.granted ? 1 : 0);
  EXPECT_EQ(refusals, c.granted ? 0 : 1);
  EXPECT_EQ(camera::permission::IsGranted(), c.granted);
  Frame();
  EXPECT_EQ(grants + refusals, 1);  // exactly once
}

// Grant and Deny ignore the device list; Auto follows it, granting with one camera and refusing
// with none.
INSTANTIATE_TEST_SUITE_P(Cases, PermissionAnswerTest,
                         ::testing::Values(PermissionCase{Answer::Grant, {false}, true},
                                           PermissionCase{Answer::Grant, {}, true},
                                           PermissionCase{Answer::Deny, {false, true}, false},
                                           PermissionCase{Answer::Auto, {false}, true},
                                           PermissionCase{Answer::Auto, {}, false}));

TEST_F(CameraTest, ARefusalAsksAgainNextTime) {
  camera::permission::SetAnswer(Answer::Deny);
  int refusals = 0;
  // A null callback is allowed for the outcome the caller does not care about.
  camera::permission::Request(nullptr, [&] { ++refusals; });
  Frame();
  // The first refusal is not remembered as final: the second request gets its own answer, which
  // makes two calls in all.
  camera::permission::Request(nullptr, [&] { ++refusals; });
  Frame();
  EXPECT_EQ(refusals, 2);
  EXPECT_FALSE(camera::permission::IsGranted());
}

TEST_F(CameraTest, ARequestFromACallbackWaitsForTheFollowingFrame) {
  camera::permission::SetAnswer(Answer::Grant);
  int second = 0;
  // The inner request is made while the frame is delivering answers. It must wait for the next
  // one, or a callback that keeps asking could hold a single frame forever.
  camera::permission::Request([&] { camera::permission::Request([&] { ++second; }, nullptr); }, nullptr);
  Frame();
  EXPECT_EQ(second, 0);
  Frame();
  EXPECT_EQ(second, 1);
}

TEST_F(CameraTest, AGrantHoldsForTheRun) {
  camera::permission::SetAnswer(Answer::Grant);
  camera::permission::Request(nullptr, nullptr);
  Frame();
  // Changing the answer after a grant does not take it back; Reset does, which is why the fixture
  // calls it around each test.
  camera::permission::SetAnswer(Answer::Deny);
  EXPECT_TRUE(camera::permission::IsGranted());
  camera::permission::Reset();
  EXPECT_FALSE(camera::permission::IsGranted());
}

}  // namespace
