/*
 * Checks what a game reads as acceleration, from emulated angles, raw sensor values or a scripted
 * tilt, and how key events turn into per-frame answers. Accelerometer and Input keep shared state,
 * so the tests that change it reset it before and after. Key events go in through OnKey and are
 * read after the next BeginFrame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Accelerometer.h"
#include "platform/input/Input.h"
#include "platform/input/TiltEmulator.h"

TEST(TiltEmulatorTest, ReadingsFollowRollPitchAndShake) {
  TiltEmulator e;
  // Allows 1e-5 on each axis, because sines and cosines of angles such as 90 degrees are not exact
  // in floats.
  auto near = [](Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f; };
  EXPECT_TRUE(near(e.Read(), {0, -1, 0}));  // upright
  e.SetAngles(90, 0);
  EXPECT_TRUE(near(e.Read(), {1, 0, 0}));  // right edge down
  e.SetAngles(180, 0);
  EXPECT_TRUE(near(e.Read(), {0, 1, 0}));  // upside down
  e.SetAngles(0, 90);
  EXPECT_TRUE(near(e.Read(), {0, 0, -1}));  // lying flat, face up
  e.Upright();
  e.Shake();
  const Vector3 jolt = e.Read();
  // Measures the distance from the upright reading (0, -1), so the jolt may go in any direction of
  // the x-y plane.
  EXPECT_GT(std::hypot(jolt.x - 0.f, jolt.y + 1.f), 2.f);  // a jump well over 2 g from upright
  e.Tick(0.2f);
  EXPECT_TRUE(near(e.Read(), {0, -1, 0}));
  e.SetKey(1, true);
  // Holding the key for half a second turns 60 degrees, a rate of 120 degrees a second.
  e.Tick(0.5f);
  EXPECT_FLOAT_EQ(e.rollDegrees(), 60.f);
}

TEST(AccelerometerTest, SensorReadingsTurnIntoGameAxes) {
  // A sensor at rest reports the upward push against gravity in m/s². Dividing by 9.80665 and
  // turning the sign gives the game's -1.
  const float upright[3] = {0, 9.80665f, 0};
  const Vector3 g = SensorToGame(upright);
  EXPECT_FLOAT_EQ(g.y, -1.f);
  EXPECT_FLOAT_EQ(g.x, 0.f);
}

TEST(AccelerometerTest, AScriptedTraceTakesOver) {
  Accelerometer::Reset();
  Accelerometer::Init(false);
  EXPECT_STREQ(Accelerometer::SourceName(), "tilt emulator");
  Accelerometer::ScriptTilt({0.5f, -0.5f});
  EXPECT_STREQ(Accelerometer::SourceName(), "scripted trace");
  EXPECT_EQ(Input::acceleration(), (Vector3{0.5f, -0.5f, 0}));
  Accelerometer::Reset();
}

TEST(InputTest, KeyDownLastsOneFrame) {
  Input::Reset();
  Input::OnKey(KeyCode::Escape, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  // A press and release between two frames still counts as one press.
  Input::OnKey(KeyCode::Escape, false);
  // The key ends up released, just as before this press, so comparing its state between frames
  // would miss it; the press itself must be remembered.
  Input::OnKey(KeyCode::Escape, true);
  Input::OnKey(KeyCode::Escape, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Input::Reset();
}

// Consuming answers true once per press and hides the key-down from later callers, but leaves the
// held state alone.
TEST(InputTest, AConsumedKeyDownIsGoneForTheRestOfTheFrameOnly) {
  Input::Reset();
  EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape));
  Input::OnKey(KeyCode::Escape, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::ConsumeKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));  // still held
  // The next press counts again.
  Input::OnKey(KeyCode::Escape, false);
  Input::OnKey(KeyCode::Escape, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Input::Reset();
}
