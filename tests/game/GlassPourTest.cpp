// Pouring past the threshold, the pouring sounds and their pause, emptying and refilling.
#include "GameFixture.h"

namespace game_test {
namespace {

double PlayPosition(const char* name) {
  const NokAudioSourcePtr entry = NokSound::FindNokAudioSource(name);
  return entry && entry->source ? entry->source->time() : -1;
}

TEST_F(GameTest, EachPouringStepTakesMoreTheFurtherTheGlassTips) {
  struct Case {
    const char* what;
    Vector2 reading;
    float drop;
  };
  const Case cases[] = {
      {"on its side", {-1, 0}, 0.03f},
      {"tipped to 120", kTipped120, 0.04f},
      {"upside down", {0, 1}, 0.06f},
  };
  const Glass g = MakeGlass();
  StartFull(g);
  for (const Case& c : cases) {
    TiltTo(g, kUpright);
    g.game->full.SetValue(0.9f);
    Accelerometer::ScriptTilt(c.reading);
    ASSERT_TRUE(RunUntil([&] { return g.game->full.Value() < 0.9f; }, 12)) << c.what;
    EXPECT_NEAR(0.9f - g.game->full.Value(), c.drop, 1e-4f) << c.what;
    EXPECT_EQ(g.game->accelV2.Value(), c.reading) << c.what << ": the step pours at the reading it took";
  }
}

TEST_F(GameTest, ThirtyDegreesOnASquareScreenSwallowsWithoutPouringOut) {
  const Glass g = MakeGlass(kCola, {1080, 1080});  // W = H: at 0.9 the threshold is 22.5
  StartFull(g);
  TiltTo(g, {-0.5f, -0.8660254f});
  EXPECT_NEAR(g.game->full.Value(), 0.89f, 1e-5f);
  EXPECT_TRUE(Playing("swallow"));
  EXPECT_FALSE(Playing("pour_out")) << "0.01 a step is not more than 0.01";
  // At 60 degrees each step takes 0.02: now the drink runs out audibly too.
  TiltTo(g, {-0.8660254f, -0.5f});
  EXPECT_TRUE(Playing("pour_out"));
  EXPECT_TRUE(Playing("swallow"));
}

TEST_F(GameTest, BelowTheThresholdNothingPours) {
  const Glass g = MakeGlass();  // 1080 x 1920: at 0.9 the threshold is 33 degrees
  StartFull(g);
  TiltTo(g, {-0.5f, -0.8660254f});  // 30 degrees
  Frames(30);
  EXPECT_FLOAT_EQ(g.game->full.Value(), 0.9f);
  EXPECT_FALSE(Playing("swallow"));
  EXPECT_FALSE(Playing("pour_out"));
}

TEST_F(GameTest, PouringSoundsRunOnWhilePouringPauseAfterTheLastStepAndResume) {
  const Glass g = MakeGlass();
  StartFull(g);
  TiltTo(g, {-1, 0});
  Frames(30);  // ten more pouring steps
  ASSERT_TRUE(Playing("swallow"));
  ASSERT_TRUE(Playing("pour_out"));
  EXPECT_LT(PlayPosition("swallow"), 0.06) << "every pouring step starts a sounding swallow over";
  EXPECT_GT(PlayPosition("pour_out"), 0.4);

  TiltTo(g, kUpright);  // one sampling period (3 frames) after the last pouring step
  const float level = g.game->full.Value();
  Frames(6);
  EXPECT_TRUE(Playing("swallow")) << "less than 0.2 seconds after the last step";
  Frames(5);  // 14 frames: past 0.2 seconds
  EXPECT_FALSE(Playing("swallow"));
  EXPECT_FALSE(Playing("pour_out"));
  EXPECT_TRUE(Paused("swallow"));
  EXPECT_TRUE(Paused("pour_out"));
  EXPECT_FLOAT_EQ(g.game->full.Value(), level) << "upright, a glass that is not empty keeps its level";

  const double swallowAt = PlayPosition("swallow");
  const double pourOutAt = PlayPosition("pour_out");
  TiltTo(g, {-1, 0});
  EXPECT_TRUE(Playing("swallow"));
  EXPECT_TRUE(Playing("pour_out"));
  EXPECT_GE(PlayPosition("swallow"), swallowAt) << "resumed where it paused";
  EXPECT_GE(PlayPosition("pour_out"), pourOutAt);
}

TEST_F(GameTest, TheStepThatEmptiesTheGlassSilencesTheFizzAndThenThePouring) {
  const Glass g = MakeGlass(kCola);
  StartFull(g);
  g.game->full.SetValue(0.02f);
  ASSERT_TRUE(Playing("fizz"));
  ASSERT_TRUE(g.bubbles->activeSelf());
  Accelerometer::ScriptTilt(kTipped120);
  ASSERT_TRUE(RunUntil([&] { return g.game->isEmpty.Value(); }, 12));
  EXPECT_EQ(g.game->full.Value(), 0.f);
  EXPECT_FALSE(g.game->isFull.Value());
  EXPECT_FALSE(Playing("fizz"));
  EXPECT_FALSE(g.bubbles->activeSelf());
  EXPECT_FALSE(Playing("pour_out")) << "not started by the step that empties the glass";
  EXPECT_TRUE(Playing("swallow"));
  Frames(14);  // a little over 0.2 seconds
  EXPECT_FALSE(Playing("swallow"));
  EXPECT_TRUE(Paused("swallow"));
  EXPECT_FALSE(Playing("pour_out"));
  // Still tipped, the empty glass pours no more.
  Frames(30);
  EXPECT_FALSE(Playing("swallow"));
  EXPECT_EQ(g.game->full.Value(), 0.f);
}

TEST_F(GameTest, AGlassThatCannotPourFollowsTheTiltButKeepsItsLevel) {
  const Glass g = MakeGlass();
  g.game->isCanPour = false;
  StartFull(g);
  TiltTo(g, kTipped120);
  Frames(60);
  EXPECT_FLOAT_EQ(g.game->full.Value(), 0.9f);
  EXPECT_FALSE(Playing("swallow"));
  EXPECT_FALSE(Playing("pour_out"));
  EXPECT_NEAR(Math::DeltaAngle(0, g.liquid->localEulerAngles().z), -120, 0.01f);
}

class GlassShakeTest : public GameTest {
 protected:
  // Empties the glass of still water, then jolts the phone sideways by `jolt` g and stands it
  // upright again at once.
  static void ShakeEmptyGlass(const Glass& g, float jolt) {
    StartFull(g);
    g.game->full.SetValue(0);
    Frames(30);
    ASSERT_FALSE(Playing("pour_0"));
    const Vector2 reading{jolt, -1};
    Accelerometer::ScriptTilt(reading);
    ASSERT_TRUE(RunUntil([&] { return g.game->accelV2.Value() == reading; }, 12));
    Accelerometer::ScriptTilt(kUpright);
  }
};

TEST_F(GlassShakeTest, AShakeOfAtLeast1Point8GRefillsAnEmptyGlassAFrameAtATime) {
  const Glass g = MakeGlass(kWater);
  ShakeEmptyGlass(g, 1.8f);
  EXPECT_FLOAT_EQ(g.game->full.Value(), 0.1f) << "the refill's first step ran with the shake";
  EXPECT_TRUE(Playing("pour_0"));
  float previous = g.game->full.Value();
  for (int frame = 0; frame < 20 && !g.game->isFull.Value(); ++frame) {
    Frame();
    const float now = g.game->full.Value();
    if (!g.game->isFull.Value()) {
      EXPECT_NEAR(now - previous, 0.1f, 1e-5f);
    }
    EXPECT_TRUE(g.game->isFull.Value() || Playing("pour_0")) << "the pouring-in sound loops while it fills";
    previous = now;
  }
  EXPECT_FLOAT_EQ(g.game->full.Value(), 0.9f);
  Frame();  // the refill sees the full glass at its next step
  EXPECT_FALSE(Playing("pour_0"));
}

TEST_F(GlassShakeTest, AJoltOf1Point7GLeavesTheGlassEmpty) {
  const Glass g = MakeGlass(kWater);
  ShakeEmptyGlass(g, 1.7f);
  Frames(60);
  EXPECT_TRUE(g.game->isEmpty.Value());
  EXPECT_EQ(g.game->full.Value(), 0.f);
  EXPECT_FALSE(Playing("pour_0"));
}

TEST_F(GlassShakeTest, ARefillThatPouredNothingLeavesNoFizzBehind) {
  const Glass g = MakeGlass(kCola);
  StartFull(g);
  // Turned over slowly (no shake), drunk empty, then shaken while still upside down.
  TiltTo(g, {-1, 0});
  TiltTo(g, {0, 1});
  g.game->full.SetValue(0);
  Frames(30);
  ASSERT_FALSE(Playing("fizz"));
  TiltTo(g, {1.8f, 1});  // 1.8 g from (0, 1): a shake, with the glass more than 90 degrees over
  EXPECT_TRUE(Playing("pour_1"));
  EXPECT_TRUE(Playing("fizz"));
  Frames(3 * 60 + 6);  // past the refill's three seconds
  EXPECT_TRUE(g.game->isEmpty.Value());
  EXPECT_FALSE(Playing("pour_1"));
  EXPECT_FALSE(Playing("fizz"));
}

}  // namespace
}  // namespace game_test
