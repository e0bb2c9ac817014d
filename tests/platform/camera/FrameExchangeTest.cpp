// Pictures handed from a capture thread to the main thread arrive whole and newest-last.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/camera/FrameExchange.h"

namespace {

TEST(FrameExchange, TakesNothingBeforeAPictureAndEachPictureOnce) {
  camera::FrameExchange exchange;
  camera::CameraFrame frame;
  EXPECT_FALSE(exchange.Take(frame));
  // Filling the back picture shows nothing to the reader until Publish. 2 by 1 pixels at 4 bytes
  // each make the 8 bytes.
  exchange.back() = {2, 1, std::vector<std::uint8_t>(8, 9)};
  exchange.Publish();
  ASSERT_TRUE(exchange.Take(frame));
  EXPECT_EQ(frame.width, 2);
  EXPECT_EQ(frame.rgba[0], 9);
  EXPECT_FALSE(exchange.Take(frame));
}

TEST(FrameExchange, AThreadsPicturesArriveWholeAndInOrder) {
  constexpr int kPictures = 2000;
  constexpr size_t kBytes = 64 * 64 * 4;
  camera::FrameExchange exchange;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int n = 1; n <= kPictures; ++n) {
      // Fetched anew for every picture, since Publish may put another buffer behind back().
      camera::CameraFrame& back = exchange.back();
      back.width = back.height = 64;
      // Each picture carries its number twice, in the first two bytes and as the fill. Picture
      // 2000 has 7 and 208 in front (7 * 256 + 208) and 243 everywhere else, so bytes mixed from
      // neighbouring pictures do not match.
      back.rgba.assign(kBytes, static_cast<std::uint8_t>(n % 251));
      back.rgba[0] = static_cast<std::uint8_t>(n >> 8);
      back.rgba[1] = static_cast<std::uint8_t>(n & 0xff);
      exchange.Publish();
    }
    done = true;
  });
  camera::CameraFrame frame;
  int last = 0, taken = 0;
  for (;;) {
    const bool finished = done;  // read before the Take, so the last picture is not missed
    if (!exchange.Take(frame)) {
      if (finished) break;
      continue;
    }
    const int n = (frame.rgba[0] << 8) | frame.rgba[1];
    // Greater, not the next number: a slow reader may miss pictures, so only the order is checked
    // here, and at the end that the last one arrived.
    ASSERT_GT(n, last);
    for (size_t i = 2; i < kBytes; ++i) ASSERT_EQ(frame.rgba[i], n % 251) << "a torn picture";
    last = n;
    ++taken;
  }
  writer.join();
  EXPECT_GT(taken, 0);
  EXPECT_EQ(last, kPictures);
}

}  // namespace
