// The fruit bodies: their start, their one landing sound or splash, and leaving play.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/Fruit.h"
#include "kit/services/MsgBase.h"
#include "platform/engine/Random.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"

namespace game_test {
namespace {

// The time one Frame() is taken to last; the clocks below count frames with it.
constexpr double kStep = 1.0 / 60.0;
const char* const kLandingSounds[] = {"drop_ice_0", "drop_ice_1", "drop_ice_2", "drop_fruit_0", "drop_fruit_1"};

// `rfind(prefix, 0) == 0` means "starts with": "drop_ice_" picks three names and "drop_" all five.
// "drop_in_water" is not in the list, so a splash does not pass for a landing.
bool AnyPlaying(const char* prefix) {
  for (const char* name : kLandingSounds) {
    if (std::string(name).rfind(prefix, 0) == 0 && NokSound::IsPlaying(name)) return true;
  }
  return false;
}

// Pieces in a world of plain objects (world units), held still so that tests decide when
// they meet a wall or the liquid by moving those onto them.
class FruitTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A game screen that never starts, for the splashes.
    GameObject* screen = GameObject::Create("GameMode");
    // Switched off before GameMode is added, so the component does not start on an active object.
    screen->SetActive(false);
    game = screen->AddComponent<GameMode>();
    fx = GameObject::Create("fx")->transform();
    game->anyParticleFxPath = fx;
    game->splashWaterParticlePrefab = Templates::Get("splash_fx");
    game->bubbleWaterParticlePrefab = Templates::Get("bubble_fx");
    deleted = MessageBus::Receive(NokShareData::MSG_DEL_FRUIT).Subscribe([this](const MsgPtr& m) {
      removals.push_back({m->sender(), m->dataInt(-1)});
    });
  }
  // The callback writes into this fixture, so it is disposed before the base teardown takes the
  // scene apart.
  void TearDown() override {
    deleted.Dispose();
    GameTest::TearDown();
  }

  // A piece of catalogue number `num` at `at`, held still after its start step.
  Fruit* MakePiece(int num, Vector2 at) {
    GameObject* go = GameObject::Create("piece_" + std::to_string(num));
    go->transform()->SetPosition(at);
    auto* body = go->AddComponent<Rigidbody2D>();
    // Without gravity, and with its speed zeroed in StartPieces, the piece stays where a test puts
    // it.
    body->SetGravityScale(0);
    go->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* fruit = go->AddComponent<Fruit>();
    // Set before the first frame, in which the piece's start step runs.
    fruit->num = num;
    return fruit;
  }
  // A solid or trigger box far away, for MoveOnto.
  static GameObject* MakeBox(const std::string& name, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({50, 50});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {1.5f, 1.5f};
    box->isTrigger = trigger;
    return go;
  }
  // The box reaches 0.75 from its centre and the piece has radius 0.5, so an offset of 0.3 makes
  // them overlap. Only the transform moves here; the contact comes in a later frame.
  static void MoveOnto(GameObject* what, const Fruit* piece) {
    what->transform()->SetPosition(piece->transform()->position() + Vector3{0.3f, 0, 0});
  }

  // Runs the first frame (the start steps), then stops the pieces.
  void StartPieces(std::initializer_list<Fruit*> pieces) {
    Frame();
    // The first frame has already run, so the clock begins at one step, not at zero.
    clock = kStep;
    for (Fruit* p : pieces) {
      EXPECT_EQ(p->rigid2d.Get(), p->GetComponent<Rigidbody2D>()) << "the start step takes the body's own";
      EXPECT_EQ(p->rigid2d->velocity(), (Vector2{0, -3})) << "it starts falling at 3 units a second";
      // Cancels the starting fall after checking it; otherwise the piece would drift away from the
      // boxes meant to meet it.
      p->rigid2d->SetVelocity({0, 0});
    }
  }
  // Frames until `seconds` after the start.
  void RunTo(double seconds) {
    // The tolerance absorbs rounding in the summed steps. 0.5 s is 30 steps, and a sum a hair
    // below 0.5 would otherwise run a 31st frame.
    while (clock < seconds - 1e-9) {
      Frame();
      clock += kStep;
    }
  }

  struct Removal {
    // Kept for comparing addresses: the piece may be destroyed by the time a test looks, so it
    // must not be dereferenced.
    Component* sender;
    int num;
  };
  GameMode* game = nullptr;
  Transform* fx = nullptr;
  rx::Subscription deleted;
  std::vector<Removal> removals;
  double clock = 0;
};

// ---- One sound or splash: whichever comes first, within 2 seconds ------------------------

struct TimingCase {
  const char* what;
  double wallAt;    // when a wall meets the piece; negative: never
  double liquidAt;  // when the piece enters the liquid; negative: never
  bool landingSound;
  bool splash;
};

class FruitTimingTest : public FruitTest, public ::testing::WithParamInterface<TimingCase> {};

// Plays one row: boxes are moved onto the piece at the given times while every frame is watched
// for sounds and effects. The rows show that the first audible event uses up the piece's one
// chance, and that two seconds without one use it up as well.
TEST_P(FruitTimingTest, MakesOneSoundOrSplash) {
  const TimingCase& c = GetParam();
  Fruit* piece = MakePiece(1, {0, 0});
  GameObject* wall = MakeBox("wall", false);
  GameObject* liquid = MakeBox("liquidRect", true);
  StartPieces({piece});
  struct Event {
    double at;
    GameObject* what;
  };
  std::vector<Event> events;
  if (c.wallAt >= 0) events.push_back({c.wallAt, wall});
  if (c.liquidAt >= 0) events.push_back({c.liquidAt, liquid});
  // Rows name the wall before the liquid whatever their times. With the wall at 0.6 and the liquid
  // at 0.1, sorting brings the liquid first; watch() cannot go back in time.
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });

  bool landed = false, splashed = false;
  int effects = 0;
  // Results are latched frame by frame, because a sound or a burst may be over before the final
  // checks. `effects` keeps the highest number of bursts alive together.
  auto watch = [&](double until) {
    while (clock < until - 1e-9) {
      Frame();
      clock += kStep;
      landed = landed || AnyPlaying("drop_");
      splashed = splashed || NokSound::IsPlaying("drop_in_water");
      effects = std::max(effects, fx->childCount());
    }
  };
  for (const Event& e : events) {
    watch(e.at);
    MoveOnto(e.what, piece);
  }
  // Runs past both the two-second limit and the latest event, at 2.1 s, so that late sounds would
  // be noticed too.
  watch(3.0);
  EXPECT_EQ(landed, c.landingSound) << c.what;
  EXPECT_EQ(splashed, c.splash) << c.what;
  EXPECT_EQ(effects, c.splash ? 2 : 0) << c.what << ": one splash and one bubble burst";
  // True in the silent rows as well: the flag says that the chance of a sound is spent, not that
  // the piece touched something.
  EXPECT_TRUE(piece->isDrop) << c.what;
  EXPECT_EQ(Physics2D::IsPairIgnored(*piece->GetComponent<CircleCollider2D>(), *liquid->GetComponent<BoxCollider2D>()),
            c.liquidAt >= 0)
      << c.what << ": once met, the piece and the liquid are no longer tested against each other";
}

// The first and third rows together show that the early quiet time applies to walls only: a wall
// at 0.2 s is ignored, while the liquid at 0.1 s already splashes. The last two rows have their
// event at 2.1 s, just past the limit.
INSTANTIATE_TEST_SUITE_P(
    Fruit, FruitTimingTest,
    ::testing::Values(TimingCase{"a wall at 0.2 s is not heard; the liquid at 0.6 s splashes", 0.2, 0.6, false, true},
                      TimingCase{"a wall at 1 s is heard; the liquid at 1.5 s is silent", 1.0, 1.5, true, false},
                      TimingCase{"the liquid at 0.1 s splashes; a wall at 0.6 s is silent", 0.6, 0.1, false, true},
                      TimingCase{"nothing for 2 s, then the liquid: silent", -1, 2.1, false, false},
                      TimingCase{"nothing for 2 s, then a wall: silent", 2.1, -1, false, false}));

// ---- Which sound a landing makes --------------------------------------------------------

struct LandingCase {
  const char* what;
  int num;
  int otherNum;  // the piece it lands on; -1: a wall
  bool ice;      // an ice sound, else a fruit sound
};

class FruitLandingTest : public FruitTest, public ::testing::WithParamInterface<LandingCase> {};

// Lands one piece on a wall or on a second piece and checks which family of sounds plays. Number 0
// is the ice; a fruit on either side of the contact makes it a fruit sound.
TEST_P(FruitLandingTest, SoundsLikeIceOnlyBetweenIceAndGlassOrIce) {
  const LandingCase& c = GetParam();
  Fruit* piece = MakePiece(c.num, {0, 0});
  // Twenty units away, so the two pieces do not touch before the test moves them together.
  Fruit* other = c.otherNum >= 0 ? MakePiece(c.otherNum, {20, 0}) : nullptr;
  GameObject* wall = other ? nullptr : MakeBox("wall", false);
  StartPieces(other ? std::initializer_list<Fruit*>{piece, other} : std::initializer_list<Fruit*>{piece});
  if (other) other->isDrop = true;  // landed already: only `piece` is heard
  // Waits out the quiet time after the start, in which a wall contact makes no sound (0.2 s is
  // still too early in the timing rows).
  RunTo(0.5);
  if (other) {
    // Two circles of radius 0.5 touch at a distance of 1, so 0.6 makes them overlap by 0.4.
    other->transform()->SetPosition({0.6f, 0});
  } else {
    MoveOnto(wall, piece);
  }
  // Six more frames let physics report the contact, yet are few enough for the sound to be still
  // playing.
  RunTo(0.6);
  EXPECT_TRUE(piece->isDrop) << c.what;
  EXPECT_EQ(AnyPlaying("drop_ice_"), c.ice) << c.what;
  EXPECT_EQ(AnyPlaying("drop_fruit_"), !c.ice) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Fruit, FruitLandingTest,
                         ::testing::Values(LandingCase{"ice on a wall", 0, -1, true},
                                           LandingCase{"ice on ice", 0, 0, true},
                                           LandingCase{"ice on a lemon", 0, 1, false},
                                           LandingCase{"a lemon on ice", 1, 0, false},
                                           LandingCase{"a lemon on a wall", 1, -1, false},
                                           LandingCase{"a lemon on a lemon", 1, 1, false}));

// The draws come to about 1000 per name in both groups: 3000 over three ice sounds and 2000 over
// two fruit sounds. The standard deviation is about 26 and 22, so 120 is a wide margin, and the
// fixed seed makes the result repeatable.
TEST(FruitSoundTest, LandingSoundsAreDrawnEvenly) {
  Random::InitState(7);
  std::map<std::string, int> ice, fruit;
  for (int i = 0; i < 3000; ++i) ++ice[Fruit::LandingSound(true)];
  for (int i = 0; i < 2000; ++i) ++fruit[Fruit::LandingSound(false)];
  // Checked before the lookups below, since `[]` on a map would add a missing name with a count of
  // zero.
  ASSERT_EQ(ice.size(), 3u);
  ASSERT_EQ(fruit.size(), 2u);
  for (const char* name : {"drop_ice_0", "drop_ice_1", "drop_ice_2"}) EXPECT_NEAR(ice[name], 1000, 120) << name;
  for (const char* name : {"drop_fruit_0", "drop_fruit_1"}) EXPECT_NEAR(fruit[name], 1000, 120) << name;
}

// ---- Leaving play -----------------------------------------------------------------------

TEST_F(FruitTest, APieceAtMinus30IsRemovedAtTheNextOnceASecondTest) {
  // The two pieces bracket the limit: exactly -30 counts as out, -29.9 as in play.
  Fruit* piece = MakePiece(4, {0, 0});
  Fruit* above = MakePiece(5, {5, -29.9f});
  StartPieces({piece, above});
  RunTo(0.5);
  piece->transform()->SetPosition({0, -30.f});
  // A Ref turns false once its object is destroyed, so it can be tested afterwards where a plain
  // pointer could not.
  Ref<GameObject> gone = piece->gameObject();
  Ref<GameObject> stays = above->gameObject();
  // The piece has been at -30 since 0.5 s, but the check at about one second has not come yet.
  RunTo(0.95);
  EXPECT_TRUE(gone) << "the test runs once a second";
  EXPECT_TRUE(removals.empty());
  RunTo(1.1);
  EXPECT_FALSE(gone);
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_EQ(removals[0].num, 4);
  EXPECT_EQ(removals[0].sender, piece) << "sent before the piece went";
  // Long enough for the check at two seconds to pass over the remaining piece too.
  RunTo(2.5);
  EXPECT_EQ(removals.size(), 1u) << "-29.9 is still in play";
  EXPECT_TRUE(stays);
}

// The start step checks the height itself: two frames are enough, without the wait for the
// once-a-second check.
TEST_F(FruitTest, APieceStartedBelowMinus30GoesAtOnce) {
  Fruit* piece = MakePiece(3, {0, -40});
  Ref<GameObject> gone = piece->gameObject();
  Frame();
  Frame();
  EXPECT_FALSE(gone);
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_EQ(removals[0].num, 3);
}

TEST_F(FruitTest, APieceStartedInsideTheLiquidIsNoLongerTestedAgainstItOnceItCountsAsLanded) {
  GameObject* liquid = GameObject::Create("liquidRect", nullptr, true);
  auto* area = liquid->AddComponent<BoxCollider2D>();
  // Reaches 2 units from the origin on each side, so the piece is wholly inside from the
  // beginning.
  area->size = {4, 4};
  area->isTrigger = true;
  game->liquidRect = dynamic_cast<RectTransform*>(liquid->transform());
  // In the liquid from its first physics step, taken before its start step watches for the
  // entry (as for a piece dropped between frames into a full glass): no splash comes.
  Fruit* piece = MakePiece(2, {0, 0});
  // This step makes the overlap old news before the piece starts, so no fresh entry is reported
  // later.
  Physics2D::Simulate(0.02f);
  StartPieces({piece});
  const auto* collider = piece->GetComponent<CircleCollider2D>();
  // With no entry seen, the two-second limit settles it: at 1.9 s the piece is still waiting and
  // the pair still tested, at 2.1 s both have changed.
  RunTo(1.9);
  EXPECT_FALSE(piece->isDrop);
  EXPECT_FALSE(Physics2D::IsPairIgnored(*collider, *area));
  RunTo(2.1);
  EXPECT_TRUE(piece->isDrop);
  EXPECT_TRUE(Physics2D::IsPairIgnored(*collider, *area));
}

// Both boxes are triggers of the same size, made the same way; the name "destroyer" is what sets
// one apart.
TEST_F(FruitTest, ADestroyerAreaRemovesThePieceWithOneMessage) {
  Fruit* piece = MakePiece(6, {0, 0});
  GameObject* destroyer = MakeBox("destroyer", true);
  GameObject* other = MakeBox("somewhere", true);
  StartPieces({piece});
  Ref<GameObject> gone = piece->gameObject();
  MoveOnto(other, piece);
  RunTo(0.2);
  EXPECT_TRUE(gone) << "other areas leave it be";
  MoveOnto(destroyer, piece);
  RunTo(0.3);
  EXPECT_FALSE(gone);
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_EQ(removals[0].num, 6);
  // Passes the once-a-second check, which must not announce the same piece again.
  RunTo(1.5);
  EXPECT_EQ(removals.size(), 1u);
}

}  // namespace
}  // namespace game_test
