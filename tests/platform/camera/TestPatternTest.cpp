// The test camera's picture: its size, that it moves, and that it names its camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/camera/TestPattern.h"

namespace {

using camera::CameraFrame;
using camera::DrawTestPattern;
using camera::PatternLabel;

size_t DifferingPixels(const CameraFrame& a, const CameraFrame& b) {
  size_t n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    if (!std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i])) ++n;
  }
  return n;
}

TEST(TestPattern, Is1280By720AndOpaque) {
  CameraFrame frame;
  frame.width = 3;  // a frame of another size is resized
  frame.rgba.assign(12, 0);
  DrawTestPattern(0, 0, {}, frame);
  EXPECT_EQ(frame.width, 1280);
  EXPECT_EQ(frame.height, 720);
  ASSERT_EQ(frame.rgba.size(), 1280u * 720u * 4u);
  for (size_t i = 3; i < frame.rgba.size(); i += 4) ASSERT_EQ(frame.rgba[i], 255) << "pixel " << i / 4;
}

TEST(TestPattern, MovesOverTimeAndRepeatsForTheSameTime) {
  CameraFrame first, later, again;
  DrawTestPattern(1.0, 0, {}, first);
  DrawTestPattern(1.0 + 1.0 / 30, 0, {}, later);
  DrawTestPattern(1.0, 0, {}, again);
  EXPECT_GT(DifferingPixels(first, later), 1000u);
  EXPECT_EQ(DifferingPixels(first, again), 0u);
}

TEST(TestPattern, DevicesDifferInTheirBand) {
  CameraFrame a, b;
  DrawTestPattern(0, 0, {}, a);
  DrawTestPattern(0, 1, {}, b);
  EXPECT_GT(DifferingPixels(a, b), 10000u);
}

TEST(TestPattern, ShowsItsLabelInTheMiddle) {
  const PatternLabel label = camera::RenderPatternLabel({"Test camera 2", "front"}, 48);
  ASSERT_GT(label.width, 100);
  ASSERT_GT(label.height, 2 * 40);  // two lines
  EXPECT_LT(label.width, 420);      // stays inside the part a portrait screen shows
  CameraFrame plain, labelled;
  DrawTestPattern(0, 0, {}, plain);
  DrawTestPattern(0, 0, label, labelled);
  EXPECT_GT(DifferingPixels(plain, labelled), 5000u);
  // Everything the label changes lies in the middle third of the width.
  for (int y = 0; y < 720; ++y) {
    for (int x : {0, 400, 879, 1279}) {
      const size_t i = (static_cast<size_t>(y) * 1280 + x) * 4;
      ASSERT_TRUE(std::equal(&plain.rgba[i], &plain.rgba[i] + 4, &labelled.rgba[i])) << x << "," << y;
    }
  }
}

}  // namespace
