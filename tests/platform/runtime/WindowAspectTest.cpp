// The window settles on the phone's shape whichever way it is dragged.
#include "platform/runtime/WindowAspect.h"

#include <gtest/gtest.h>

namespace {

using WindowAspect::Settle;
using WindowAspect::Size;

// A zero in limit leaves that side unbounded: {800, 0} caps the width at 800 and still allows a
// height of 1422.
struct Case {
  const char* name;
  Size before, now, limit, want;
};

class WindowAspectTest : public ::testing::TestWithParam<Case> {};

TEST_P(WindowAspectTest, SettlesOnNineBySixteen) {
  const Case& c = GetParam();
  EXPECT_EQ(Settle(c.before, c.now, c.limit), c.want);
}

// The side that was dragged decides and the other follows: width 720 gives 720 * 16 / 9 = 1280. If
// both changed, height decides: 800 * 9 / 16 = 450. Results are whole pixels: 1001 * 9 / 16 =
// 563.06 gives 563. A limit is applied last: width 900 wants height 1600, over 1040, so the size
// becomes 585 by 1040.
INSTANTIATE_TEST_SUITE_P(
    Drags, WindowAspectTest,
    ::testing::Values(
        Case{"AlreadyRight", {540, 960}, {540, 960}, {}, {540, 960}},
        Case{"WiderFollowsWithHeight", {540, 960}, {720, 960}, {}, {720, 1280}},
        Case{"TallerFollowsWithWidth", {540, 960}, {540, 1280}, {}, {720, 1280}},
        Case{"BothChangedKeepsHeight", {540, 960}, {1000, 800}, {}, {450, 800}},
        Case{"OddHeightRoundsTheWidth", {540, 960}, {540, 1001}, {}, {563, 1001}},
        Case{"TooTallForTheScreenShrinks", {540, 960}, {900, 960}, {1920, 1040}, {585, 1040}},
        Case{"TooWideForTheScreenShrinks", {540, 960}, {540, 1600}, {800, 0}, {800, 1422}},
        Case{"NeverCollapses", {540, 960}, {0, 0}, {}, {1, 1}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
