// The glass's start, its surface following the tilt, the level's range and the late-frame step.
#include <cmath>

#include "GameFixture.h"

namespace game_test {
namespace {

// Euler angles may come back as 270 for a quarter turn the other way; the difference from 0 folds
// that to -90, so tests can compare signed turns.
float TurnOf(const Transform* t) { return Math::DeltaAngle(0, t->localEulerAngles().z); }

TEST_F(GameTest, StartWaitsForTheFirstLateFrameThenDressesAndFillsTheGlass) {
  const Glass g = MakeGlass(kCola);
  EXPECT_FALSE(g.back->sprite) << "nothing happens before the first frame";
  Frame();
  ASSERT_TRUE(g.back->sprite);
  EXPECT_EQ(g.back->sprite->name(), "drink_cola_back");
  ASSERT_TRUE(g.front->sprite);
  EXPECT_EQ(g.front->sprite->name(), "drink_cola_front");
  ASSERT_TRUE(g.line->sprite);
  EXPECT_EQ(g.line->sprite->name(), "drink_cola_line");
  EXPECT_EQ(g.back->rectTransform()->size(), (Vector2{1080, 1920})) << "the back texture covers the canvas";
  // The first refill step ran inside the start; the level reaction then read it.
  EXPECT_FLOAT_EQ(g.game->full.Value(), 0.1f);
  EXPECT_FALSE(g.game->isEmpty.Value());
  EXPECT_TRUE(Playing("pour_1"));
  EXPECT_TRUE(Playing("fizz"));
  EXPECT_TRUE(g.bubbles->activeSelf()) << "a fizzy drink bubbles once the glass holds liquid";

  // One step a frame up to the highest level, then the pouring sound stops; the fizz goes on.
  float previous = g.game->full.Value();
  int steps = 0;
  // From 0.1 the level needs eight steps of 0.1 to reach 0.9. The limit of 20 ends the loop if the
  // refill stalls, and the step count below then fails.
  while (!g.game->isFull.Value() && steps < 20) {
    Frame();
    const float now = g.game->full.Value();
    // The step that fills the glass is left out, because a level above 0.9 is cut and that step
    // may add less than 0.1.
    if (!g.game->isFull.Value()) {
      EXPECT_NEAR(now - previous, 0.1f, 1e-5f) << "step " << steps;
    }
    previous = now;
    ++steps;
  }
  EXPECT_EQ(steps, 8);
  EXPECT_FLOAT_EQ(g.game->full.Value(), 0.9f);
  // Reaching 0.9 does not itself stop the pouring sound; the refill has to take one more step to
  // notice, which is why it is still playing here.
  EXPECT_TRUE(Playing("pour_1"));
  Frame();  // the refill sees the full glass at its next step
  EXPECT_FALSE(Playing("pour_1"));
  EXPECT_TRUE(Playing("fizz"));
}

TEST_F(GameTest, StillDrinksShowNoBubblesAndNoFizz) {
  const Glass g = MakeGlass(kWater);
  StartFull(g);
  EXPECT_FALSE(g.bubbles->activeSelf());
  EXPECT_FALSE(Playing("fizz"));
}

TEST_F(GameTest, UprightFullGlassStandsLevelNearTheTopAndKeepsItsDrink) {
  const Glass g = MakeGlass();
  StartFull(g);
  Frames(30);
  EXPECT_NEAR(g.liquid->localPosition().x, 0, 0.01f);
  // The surface stands at the level times the canvas height, 0.9 * 1920 = 1728, measured in the
  // liquid's local position.
  EXPECT_NEAR(g.liquid->localPosition().y, 0.9f * 1920, 0.01f);
  EXPECT_NEAR(TurnOf(g.liquid), 0, 0.01f);
  EXPECT_FLOAT_EQ(g.game->full.Value(), 0.9f);
  EXPECT_FALSE(Playing("swallow"));
  EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.8f}));
}

TEST_F(GameTest, ReadingsAreTakenWithTheirDirectionAndAtLeastHalfAG) {
  struct Case {
    const char* what;
    Vector2 reading;
    Vector2 stored;
  };
  // All within the pouring threshold (33 degrees at 0.9), so the level stays.
  const Vector2 shortReading{0.06f, -0.29f};  // 0.296 g
  // Lying flat, the reading is too short to give a direction and counts as upright at 0.5 g. The
  // short one, 0.296 g, keeps its direction and is stretched to 0.5 g, about (0.10, -0.49). The
  // long one is already 1 g and is stored as it is.
  const Case cases[] = {
      {"lying flat", {0.02f, 0.03f}, {0, -0.5f}},
      {"a short reading", shortReading, shortReading / shortReading.Length() * 0.5f},
      {"a long reading", {0.28f, -0.96f}, {0.28f, -0.96f}},
  };
  const Glass g = MakeGlass();
  StartFull(g);
  for (const Case& c : cases) {
    // Each case starts from upright because the wait below looks for the stored reading to leave
    // that value; without the reset, the previous case's reading would end the wait at once.
    TiltTo(g, kUpright);
    Accelerometer::ScriptTilt(c.reading);
    ASSERT_TRUE(RunUntil([&] { return g.game->accelV2.Value() != kUpright; }, 12)) << c.what;
    EXPECT_NEAR(g.game->accelV2.Value().x, c.stored.x, 1e-5f) << c.what;
    EXPECT_NEAR(g.game->accelV2.Value().y, c.stored.y, 1e-5f) << c.what;
    // Gravity comes from the stored reading, not the raw one: lying flat it is (0, -4.9), half the
    // usual pull.
    EXPECT_NEAR(Physics2D::gravity().x, c.stored.x * 9.8f, 1e-4f) << c.what;
    EXPECT_NEAR(Physics2D::gravity().y, c.stored.y * 9.8f, 1e-4f) << c.what;
  }
  // Lying flat the surface stays level and nothing pours.
  TiltTo(g, {0, -0.5f});
  // Taken as it stands, this raw reading would be a tilt of about -146 degrees, well past the
  // threshold, and the glass would pour. Stored as (0, -0.5), it is no tilt at all.
  Accelerometer::ScriptTilt({0.02f, 0.03f});
  Frames(30);
  EXPECT_NEAR(TurnOf(g.liquid), 0, 0.01f);
  EXPECT_FLOAT_EQ(g.game->full.Value(), 0.9f);
}

TEST_F(GameTest, ASmallChangeKeepsTheOldReadingButTheSurfaceStillMoves) {
  const Glass g = MakeGlass();
  StartFull(g);
  Frames(6);
  Accelerometer::ScriptTilt({0.05f, -0.95f});  // 0.07 g away from upright
  // The liquid is pushed out of place so that its return proves the moves still run. Upright, it
  // must come back to y 1728; the ignored reading, about 3 degrees over, would put it some 6 units
  // higher.
  g.liquid->SetLocalPosition({300, 500, 0});
  Frames(30);
  EXPECT_EQ(g.game->accelV2.Value(), kUpright);
  EXPECT_NEAR(g.liquid->localPosition().x, 0, 0.01f) << "the moves ran toward the old reading's targets";
  EXPECT_NEAR(g.liquid->localPosition().y, 1728, 0.01f);
}

TEST_F(GameTest, SurfaceTurnsAndGravityFollowsTheTilt) {
  const Glass g = MakeGlass();
  // At 90 degrees a full glass would pour and its falling level would shift the targets checked
  // below, so pouring is off.
  g.game->isCanPour = false;
  StartFull(g);
  TiltTo(g, {1, 0});
  Frames(12);
  EXPECT_NEAR(TurnOf(g.liquid), 90, 0.01f);
  EXPECT_NEAR(Physics2D::gravity().x, 9.8f, 1e-5f);
  EXPECT_NEAR(Physics2D::gravity().y, 0, 1e-5f);
  // theta -90 at 0.9: the surface, turned upright, runs 0.9 W - W / 2 left of the centre, the
  // liquid on its right, toward the pull.
  EXPECT_NEAR(g.liquid->localPosition().x, -432, 0.01f);
  // The surface rises with the tilt by up to a tenth of the canvas height at 90 degrees, here 192.
  EXPECT_NEAR(g.liquid->localPosition().y, 1728 + 192, 0.01f);
}

TEST_F(GameTest, LevelIsCutToItsRangeAndSetsTheFlags) {
  struct Case {
    float set, stored;
    bool empty, full;
  };
  const Case cases[] = {
      {1.2f, 0.9f, false, true}, {0.5f, 0.5f, false, false}, {-0.1f, 0, true, false}, {0.9f, 0.9f, false, true},
  };
  const Glass g = MakeGlass();
  StartFull(g);
  for (const Case& c : cases) {
    // No frame runs between setting the level and reading it, so the cut to 0 to 0.9 and both
    // flags must be done by the time SetValue returns.
    g.game->full.SetValue(c.set);
    EXPECT_FLOAT_EQ(g.game->full.Value(), c.stored) << c.set;
    EXPECT_EQ(g.game->isEmpty.Value(), c.empty) << c.set;
    EXPECT_EQ(g.game->isFull.Value(), c.full) << c.set;
  }
}

TEST_F(GameTest, AnEmptyGlassIsParkedOutOfSightWhateverTheTilt) {
  const Glass g = MakeGlass();
  StartFull(g);
  g.game->full.SetValue(0);
  // This reading is about 0.76 g from upright, short of the 1.8 g shake that would refill the
  // empty glass.
  Accelerometer::ScriptTilt({-0.7f, -0.7f});
  Frames(20);
  // Parked means one whole canvas height down and unturned, though the glass is tipped by 45
  // degrees.
  EXPECT_EQ(g.liquid->localPosition(), (Vector3{0, -1920, 0}));
  EXPECT_EQ(g.liquid->localRotation(), Quaternion::Identity());
  EXPECT_NEAR(Physics2D::gravity().x, -0.7f * 9.8f, 1e-4f) << "the tilt is still followed";
}

TEST_F(GameTest, BackTextureStaysStillOnScreenWhileTheLiquidTurns) {
  const Glass g = MakeGlass();
  g.game->isCanPour = false;
  StartFull(g);
  TiltTo(g, {-0.5f, -0.8660254f});
  Frames(6);
  // Without a real turn of the liquid, the zeros below would prove nothing. The reading is 30
  // degrees, so a turn above 20 shows the surface has moved most of the way.
  ASSERT_GT(std::fabs(TurnOf(g.liquid)), 20.f);
  const Transform* back = g.back->transform();
  // These are world values: whatever the liquid's own position and turn, the texture must stay
  // centred and upright on the screen.
  EXPECT_NEAR(back->position().x, 0, 1e-3f);
  EXPECT_NEAR(back->position().y, 0, 1e-3f);
  EXPECT_NEAR(Math::DeltaAngle(0, back->eulerAngles().z), 0, 1e-3f);
}

}  // namespace
}  // namespace game_test
