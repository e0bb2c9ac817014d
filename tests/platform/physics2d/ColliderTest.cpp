/*
 * Checks how colliders become shapes in the physics world: their mass, the body they belong to,
 * and how changed fields reach them. A collider attaches to a body on its own object or above it,
 * or stands as static without one, and changes to its fields are picked up by a later step, not at
 * the moment they are made. Tests that change a field therefore run frames or a simulation step
 * before looking at mass or bounds. Shapes that cannot be used stay out of the world, and a scene
 * file can author the same fields.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"

namespace {

// Collects warnings while alive.
struct WarningLog {
  std::vector<std::string> lines;
  Log::Sink previous;
  WarningLog() {
    // The sink captures this, so the log must stay at one address while it is installed; a copy or
    // move would leave the sink writing to the old object.
    previous = Log::SetSink([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Warning) lines.emplace_back(m);
    });
  }
  // Runs before the members are destroyed, so the sink is gone by the time the lines are.
  ~WarningLog() { Log::SetSink(previous); }
};

}  // namespace

TEST_F(PhysicsTest, MassComesFromDensityAreaAndScale) {
  struct Case {
    const char* what;
    Vector3 scale;
    std::function<void(GameObject*)> addCollider;
    float expectedMass;
  };
  const float pi = 3.14159265f;
  // Mass is density times scaled area, and the cases that set no density expect the area itself,
  // so the default is 1. The first box gives 2 x 1 x 3 = 6, and the unit box scaled by 2 on both
  // axes gives 4. A circle cannot become an ellipse: under scale (1, 2) its radius of 0.5 becomes
  // 1, so the area is pi.
  const Case cases[] = {
      {"box 2 x 1, density 3", {1, 1, 1}, [](GameObject* go) {
         auto* b = go->AddComponent<BoxCollider2D>();
         b->size = {2, 1};
         b->density = 3;
       }, 6},
      {"unit box scaled by 2", {2, 2, 1}, [](GameObject* go) { go->AddComponent<BoxCollider2D>(); }, 4},
      {"box scaled by (3, 1)", {3, 1, 1}, [](GameObject* go) { go->AddComponent<BoxCollider2D>(); }, 3},
      {"circle radius 0.5", {1, 1, 1}, [](GameObject* go) { go->AddComponent<CircleCollider2D>(); }, pi * 0.25f},
      {"circle under scale (1, 2) takes the larger axis", {1, 2, 1},
       [](GameObject* go) { go->AddComponent<CircleCollider2D>(); }, pi},
      {"triangle", {1, 1, 1}, [](GameObject* go) {
         // Half of a 2 x 2 square, so an area of 2.
         go->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {0, 2}};
       }, 2},
      {"box and circle add up", {1, 1, 1}, [](GameObject* go) {
         go->AddComponent<BoxCollider2D>();
         // The offset moves the circle clear of the box; it does not change the mass, which is the
         // plain sum of both areas.
         go->AddComponent<CircleCollider2D>()->offset = {3, 0};
       }, 1 + pi * 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Authored while inactive, the way a copied template arrives.
    GameObject* go = GameObject::Create("piece");
    go->SetActive(false);
    go->transform()->SetLocalScale(c.scale);
    auto* rb = go->AddComponent<Rigidbody2D>();
    c.addCollider(go);
    // Activation builds the body and its shapes at once, so the mass can be read without a step.
    go->SetActive(true);
    // The tolerance is a thousandth of the expected mass, so it is equally strict for small and
    // large pieces.
    EXPECT_NEAR(rb->mass(), c.expectedMass, 1e-3f * c.expectedMass);
    Object::DestroyNow(go);
  }
}

TEST_F(PhysicsTest, ColliderRidesOnTheNearestBodyOrIsStatic) {
  GameObject* piece = GameObject::Create("piece");
  piece->transform()->SetPosition({0, 5});
  GameObject* part = GameObject::CreateChild("part", piece->transform());
  part->transform()->SetLocalPosition({1, 0, 0});
  auto* partCollider = part->AddComponent<BoxCollider2D>();
  EXPECT_EQ(partCollider->attachedRigidbody(), nullptr);  // no body yet: static

  auto* rb = piece->AddComponent<Rigidbody2D>();  // a body arriving above takes it over
  EXPECT_EQ(partCollider->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->mass(), 1, 1e-5);
  Seconds(0.5f);
  EXPECT_LT(part->transform()->position().y, 4.5f);  // the part falls with its body
  // The piece falls straight down at x = 0, so its part stays one unit to the right.
  EXPECT_NEAR(partCollider->bounds().Center().x, 1, 1e-3);

  rb->SetEnabled(false);  // the part stays in the world, static, where it is
  EXPECT_EQ(partCollider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(partCollider->IsInWorld());
  const Vector2 where = part->transform()->position().xy();
  Seconds(0.5f);
  EXPECT_EQ(part->transform()->position().xy(), where);

  rb->SetEnabled(true);
  EXPECT_EQ(partCollider->attachedRigidbody(), rb);
  // Unlike switching off the body, which leaves the collider behind as static, switching off the
  // collider itself removes it from the world.
  partCollider->SetEnabled(false);
  EXPECT_FALSE(partCollider->IsInWorld());
  EXPECT_EQ(rb->mass(), 0) << "no colliders, no mass";
}

TEST_F(PhysicsTest, FieldChangesReachTheFixtureBeforeTheNextStep) {
  GameObject* ball = Ball("ball", {0, 10});
  auto* rb = BodyOf(ball);
  auto* circle = ball->GetComponent<CircleCollider2D>();
  const float before = rb->mass();
  circle->radius = 1;
  // A single frame can be too short for a physics step; two are enough for one to run and pick up
  // the change.
  Frames(2);
  // Area grows with the square of the radius, so going from 0.5 to 1 makes the mass four times as
  // large. The doubled density below brings it to eight times.
  EXPECT_NEAR(rb->mass(), before * 4, 1e-3);
  EXPECT_NEAR(circle->bounds().width, 2, 1e-3);
  circle->density = 2;
  Frames(2);
  EXPECT_NEAR(rb->mass(), before * 8, 1e-3);

  GameObject* floor = StaticBox("wall", {0, 0}, {10, 1});
  floor->GetComponent<BoxCollider2D>()->isTrigger = true;  // now the ball falls through
  Seconds(2);
  EXPECT_LT(PositionOf(ball).y, -1);
  EXPECT_TRUE(ProbeOf(ball)->collisions.empty());
  // One entry for the whole passage, although the ball overlaps the floor for several steps.
  EXPECT_EQ(ProbeOf(ball)->triggerNames.size(), 1u);
}

// Colliders skip working their shape out while nothing it is made of changed; each of those
// inputs, changed once the shape has been the same for a while, still reaches the fixture.
TEST_F(PhysicsTest, EveryGeometryInputChangedLateReachesTheFixture) {
  struct Case {
    const char* what;
    std::function<Collider2D*(GameObject*)> add;
    std::function<void(Collider2D*)> change;
    // Given as the lowest x and y, then width and height. A box of size (2, 4) around the origin
    // therefore expects -1, -2, 2, 4.
    Rect expected;  // the collider's bounds after the change
  };
  // The default polygon reaches from -0.5 to 0.5 on both axes. Moving its corner 2 to (3, 1.5)
  // stretches that to 3.5 wide and 2 high; adding a corner at (0, -2) leaves the width at 1 and
  // makes the height 2.5.
  const Case cases[] = {
      {"box size", [](GameObject* go) -> Collider2D* { return go->AddComponent<BoxCollider2D>(); },
       [](Collider2D* c) { static_cast<BoxCollider2D*>(c)->size = {2, 4}; }, {-1, -2, 2, 4}},
      {"box offset", [](GameObject* go) -> Collider2D* { return go->AddComponent<BoxCollider2D>(); },
       [](Collider2D* c) { c->offset = {3, 0}; }, {2.5f, -0.5f, 1, 1}},
      {"circle radius", [](GameObject* go) -> Collider2D* { return go->AddComponent<CircleCollider2D>(); },
       [](Collider2D* c) { static_cast<CircleCollider2D*>(c)->radius = 2; }, {-2, -2, 4, 4}},
      {"one polygon corner", [](GameObject* go) -> Collider2D* { return go->AddComponent<PolygonCollider2D>(); },
       [](Collider2D* c) { static_cast<PolygonCollider2D*>(c)->points[2] = {3, 1.5f}; }, {-0.5f, -0.5f, 3.5f, 2}},
      {"a polygon corner more", [](GameObject* go) -> Collider2D* { return go->AddComponent<PolygonCollider2D>(); },
       [](Collider2D* c) { static_cast<PolygonCollider2D*>(c)->points.push_back({0, -2}); }, {-0.5f, -2, 1, 2.5f}},
      {"the object's scale", [](GameObject* go) -> Collider2D* { return go->AddComponent<BoxCollider2D>(); },
       [](Collider2D* c) { c->transform()->SetLocalScale({3, 1, 1}); }, {-1.5f, -0.5f, 3, 1}},
  };
  for (const bool withBody : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withBody ? " on a body held still" : " of a static collider"));
      GameObject* go = GameObject::Create("piece");
      // Kinematic, so gravity does not move the bounds while the frames run.
      if (withBody) go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
      Collider2D* collider = c.add(go);
      Frames(6);  // several steps with the same shape
      c.change(collider);
      Frames(2);
      const Rect b = collider->bounds();
      EXPECT_NEAR(b.x, c.expected.x, 1e-3f);
      EXPECT_NEAR(b.y, c.expected.y, 1e-3f);
      EXPECT_NEAR(b.width, c.expected.width, 1e-3f);
      EXPECT_NEAR(b.height, c.expected.height, 1e-3f);
      Object::DestroyNow(go);
    }
  }
}

TEST_F(PhysicsTest, UnusableShapesStayOutOfTheWorldWithOneWarning) {
  struct Case {
    const char* what;
    std::function<Collider2D*(GameObject*)> add;
  };
  const Case cases[] = {
      {"zero radius", [](GameObject* go) -> Collider2D* {
         auto* c = go->AddComponent<CircleCollider2D>();
         c->radius = 0;
         return c;
       }},
      {"flat box", [](GameObject* go) -> Collider2D* {
         auto* c = go->AddComponent<BoxCollider2D>();
         c->size = {1, 0};
         return c;
       }},
      {"nine corners", [](GameObject* go) -> Collider2D* {
         auto* c = go->AddComponent<PolygonCollider2D>();
         c->points.clear();
         for (int i = 0; i < 9; ++i) {
           // Steps of 0.698 radians, about 40 degrees, spread nine corners evenly round a full
           // turn. The outline is convex and has a proper area, so the number of corners is the
           // only thing that rules it out.
           const float a = static_cast<float>(i) * 0.698f;
           c->points.push_back({std::cos(a), std::sin(a)});
         }
         return c;
       }},
      {"collinear corners", [](GameObject* go) -> Collider2D* {
         auto* c = go->AddComponent<PolygonCollider2D>();
         // All three lie on one line, so the hull has no area.
         c->points = {{0, 0}, {1, 1}, {2, 2}};
         return c;
       }},
      {"zero scale", [](GameObject* go) -> Collider2D* {
         // Set before the collider is added, so here the shape is unusable from the start; in the
         // other cases a field is changed after the collider was built.
         go->transform()->SetLocalScale({0, 1, 1});
         return go->AddComponent<BoxCollider2D>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create("odd");
    go->AddComponent<Rigidbody2D>();
    // Installed before the collider is added, because the warning may come at that moment or only
    // in a later step.
    WarningLog log;
    Collider2D* collider = c.add(go);  // built at once with the defaults, then changed
    Frames(5);
    EXPECT_FALSE(collider->IsInWorld());
    EXPECT_EQ(log.lines.size(), 1u) << "warned once, not every step";
    // The count check above does not end the test, so an empty log must not be indexed; npos then
    // makes this check fail instead.
    EXPECT_NE(log.lines.empty() ? std::string::npos : log.lines[0].find("\"odd\""), std::string::npos);
    Object::DestroyNow(go);
  }
}

TEST_F(PhysicsTest, NonConvexPointsUseTheirHull) {
  GameObject* go = GameObject::Create("arrow");
  auto* rb = go->AddComponent<Rigidbody2D>();
  // A square with one corner pushed inwards: the hull is the full 2 x 2 square.
  go->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
  Physics2D::Simulate(0.02f);  // changed fields reach the fixture before a step
  // The outline as drawn covers only 3, the square less a triangle of area 1, so a mass of 4 shows
  // that the hull was used.
  EXPECT_NEAR(rb->mass(), 4, 1e-3);
}

TEST_F(PhysicsTest, PhysicsResetWithLiveComponentsLeavesThemBodiless) {
  GameObject* ball = Ball("ball", {0, 5});
  Physics2D::Reset();
  EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->IsInWorld());
  // The components do not build themselves again after a reset, so the ball hangs where it was.
  // Only deactivating and activating it below gives it a body in the new world, and it falls.
  Seconds(0.2f);
  EXPECT_EQ(PositionOf(ball), (Vector2{0, 5}));
  ball->SetActive(false);  // nothing left to release: must not touch the old world
  ball->SetActive(true);
  Seconds(0.2f);
  EXPECT_LT(PositionOf(ball).y, 5);
}

TEST_F(PhysicsTest, SceneFileAuthorsBodiesAndColliders) {
  const char* text = R"({ "objects": [ { "name": "lemon", "components": [
      { "type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0.5, "drag": 0.2, "angularDrag": 0.3,
        "freezeRotation": true, "simulated": false },
      { "type": "CircleCollider2D", "radius": 0.25, "offset": [0.1, 0.2], "isTrigger": true,
        "density": 2, "friction": 0.1, "bounciness": 0.3 },
      { "type": "BoxCollider2D", "size": [3, 4] },
      { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]] } ] } ] })";
  // The body type is authored as a number, and 1 reads back as Kinematic. Three colliders of
  // different kinds share the object, so each is fetched by its own type.
  auto r = SceneFile::Parse(text, "fruit.json");
  ASSERT_TRUE(r.ok()) << r.error;
  GameObject* lemon = r.roots[0].get();
  auto* rb = lemon->GetComponent<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.2f);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 0.3f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_FALSE(rb->simulated());
  auto* circle = lemon->GetComponent<CircleCollider2D>();
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->radius, 0.25f);
  EXPECT_EQ(circle->offset, (Vector2{0.1f, 0.2f}));
  EXPECT_TRUE(circle->isTrigger);
  EXPECT_FLOAT_EQ(circle->density, 2);
  EXPECT_FLOAT_EQ(circle->friction, 0.1f);
  EXPECT_FLOAT_EQ(circle->bounciness, 0.3f);
  EXPECT_EQ(lemon->GetComponent<BoxCollider2D>()->size, (Vector2{3, 4}));
  EXPECT_EQ(lemon->GetComponent<PolygonCollider2D>()->points.size(), 3u);
  EXPECT_FALSE(circle->IsInWorld());  // not live yet

  // A value of the wrong type is refused with its path in the file, just as for other components.
  auto bad = SceneFile::Parse(R"({ "objects": [ { "name": "lemon", "components": [
      { "type": "CircleCollider2D", "radius": "big" } ] } ] })", "fruit.json");
  EXPECT_EQ(bad.error, "fruit.json: /objects/0/components/0/radius: expected a number");
}
