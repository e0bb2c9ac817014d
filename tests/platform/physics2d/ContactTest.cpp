/*
 * Checks how contacts found in a physics step reach components as enter calls, how often, and with
 * what data. The tests share one path: build a ball and boxes through the fixture, run whole
 * frames, then read what each ContactProbe has recorded. The earlier tests pin down landings and
 * triggers, the middle ones what a handler may do to the world from inside its call, and the last
 * ones pairs told to ignore each other. A step is 0.02 s and a frame 1/60 s, so from a fresh start
 * Frames(2) gives one step and Frames(3) gives two.
 */
#include "PhysicsFixture.h"

TEST_F(PhysicsTest, BodyLandingOnStaticBoxGetsExactlyOneCollisionEnter) {
  GameObject* floor = StaticBox("wall", {0, -0.5f}, {10, 1});
  GameObject* ball = Ball("ball", {0, 3});
  // The drop of 2.5 from the ball's lower edge to the floor's top takes about 0.71 s; the
  // remaining time would bring out a second enter call while the ball lies there.
  Seconds(2);

  auto& hits = ProbeOf(ball)->collisions;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider.Get(), floor->GetComponent<BoxCollider2D>());
  EXPECT_EQ(hits[0].objectName, "wall");
  EXPECT_GT(hits[0].relativeVelocity.y, 5);  // the floor comes up at the falling ball
  ASSERT_GE(hits[0].contactCount, 1);
  EXPECT_NEAR(hits[0].contact.point.y, 0, 0.05f);
  EXPECT_NEAR(hits[0].contact.normal.x, 0, 1e-4);
  EXPECT_NEAR(hits[0].contact.normal.y, 1, 1e-4);  // pushes the ball up
  EXPECT_TRUE(ProbeOf(ball)->triggers.empty());

  // The floor has no Rigidbody2D, yet its probe is told too, with the contact seen from its side,
  // so velocity and normal change sign. The impact speed is about sqrt(2 * 9.81 * 2.5) = 7, which
  // leaves room around the limit of 5.
  auto& floorHits = ProbeOf(floor)->collisions;
  ASSERT_EQ(floorHits.size(), 1u);
  EXPECT_EQ(floorHits[0].collider.Get(), ball->GetComponent<CircleCollider2D>());
  EXPECT_LT(floorHits[0].relativeVelocity.y, -5);
  EXPECT_NEAR(floorHits[0].contact.normal.y, -1, 1e-4);

  EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.03f);  // resting on top
}

TEST_F(PhysicsTest, BodyFallingThroughTriggerGetsOneTriggerEnter) {
  GameObject* liquid = StaticBox("liquidRect", {0, 0}, {4, 1}, true);
  GameObject* ball = Ball("ball", {0, 3});
  // Free fall covers about 11 units in 1.5 s, so an unhindered ball ends near y = -8, far below
  // the trigger's lower edge at -0.5.
  Seconds(1.5f);
  EXPECT_LT(PositionOf(ball).y, -2) << "a trigger must not stop the body";
  EXPECT_EQ(ProbeOf(ball)->triggerNames, std::vector<std::string>{"liquidRect"});
  ASSERT_EQ(ProbeOf(liquid)->triggers.size(), 1u);
  EXPECT_EQ(ProbeOf(liquid)->triggers[0].Get(), ball->GetComponent<CircleCollider2D>());
  EXPECT_TRUE(ProbeOf(ball)->collisions.empty());
}

TEST_F(PhysicsTest, TriggerMovedOverASleepingBodyStillFindsIt) {
  StaticBox("wall", {0, -0.5f}, {10, 1});
  GameObject* ball = Ball("ball", {0, 0.5f});
  // Parked at x = 20 the trigger spans 18.5 to 21.5, away from the ball; moved to x = 0 it spans
  // -1.5 to 1.5 and encloses it.
  GameObject* liquid = StaticBox("liquidRect", {20, 0}, {3, 3}, true);
  Seconds(3);
  // The test means nothing with an awake ball: Box2D skips contacts that have no awake, non-static
  // body, and that is the situation the moved trigger must overcome.
  ASSERT_FALSE(BodyOf(ball)->IsAwake());
  ASSERT_TRUE(ProbeOf(ball)->triggers.empty());
  liquid->transform()->SetPosition({0, 0.5f, 0});  // the liquid rises over the resting piece
  Frames(3);
  EXPECT_EQ(ProbeOf(ball)->triggerNames, std::vector<std::string>{"liquidRect"});
}

TEST_F(PhysicsTest, HandlerDestroyingItsOwnObjectIsSafeAndItsLaterContactsAreSkipped) {
  struct Case {
    const char* how;
    bool immediate;
    bool destroyParent;  // the ball sits under a holder, and the holder is destroyed
  };
  const Case cases[] = {{"Destroy", false, false}, {"DestroyNow", true, false}, {"Destroy the parent", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // SetUp runs once for the whole test, so each case clears the world itself; otherwise boxes
    // left at the origin by the case before could add calls.
    Engine::Reset();
    Physics2D::Reset();
    SceneManager::CreateScene("Test");
    // The ball starts inside two triggers: both contacts begin in the same step.
    GameObject* inner = StaticBox("destroyer", {0, 0}, {2, 2}, true);
    GameObject* outer = StaticBox("liquidRect", {0, 0}, {3, 3}, true);
    GameObject* ball = Ball("ball", {0, 0});
    GameObject* victim = ball;
    if (c.destroyParent) {
      victim = GameObject::Create("holder");
      ball->transform()->SetParent(victim->transform());
    }
    Ref<GameObject> ballRef(ball);
    int calls = 0;
    // Counting comes before destroying, because DestroyNow may take the probe along, and with it
    // this function and its captures. The count is captured by reference since the test reads it
    // afterwards.
    ProbeOf(ball)->onTrigger = [&calls, victim, immediate = c.immediate](Collider2D*) {
      ++calls;
      if (immediate) {
        Object::DestroyNow(victim);
      } else {
        Object::Destroy(victim);
      }
    };
    Frames(2);
    // Both contacts began in the one step that ran, yet the handler was called once: Destroy, like
    // DestroyNow, must cut off the second contact.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ballRef);
    // Of the two triggers only the one whose contact was delivered first heard of it.
    EXPECT_LE(ProbeOf(inner)->triggers.size() + ProbeOf(outer)->triggers.size(), 1u);
    Frames(10);  // the world goes on without the ball
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(PhysicsTest, HandlerMayMakeANewBody) {
  GameObject* liquid = StaticBox("liquidRect", {0, 0}, {4, 1}, true);
  Ball("ball", {0, 2});
  GameObject* spawned = nullptr;
  ProbeOf(liquid)->onTrigger = [&spawned](Collider2D*) {
    // Box2D makes no body while its world is locked inside a step, so this passes only if the call
    // comes outside the lock or the creation is put off. At x = 10 the new ball is clear of the
    // trigger, which spans -2 to 2.
    if (!spawned) spawned = Ball("splash", {10, 0});
  };
  Seconds(1);
  ASSERT_NE(spawned, nullptr);
  EXPECT_LT(PositionOf(spawned).y, -0.5f);  // it is simulated from the next step on
}

TEST_F(PhysicsTest, ContactsReachTheBodyObjectOfAChildCollider) {
  StaticBox("wall", {0, -0.5f}, {10, 1});
  GameObject* piece = GameObject::Create("piece");
  piece->transform()->SetPosition({0, 2});
  piece->AddComponent<Rigidbody2D>();
  auto* probe = piece->AddComponent<ContactProbe>();
  // Body and collider sit on different objects here. The landing must reach a probe on each, once:
  // the child that owns the shape and the parent that owns the body.
  GameObject* shell = GameObject::CreateChild("shell", piece->transform());
  shell->AddComponent<CircleCollider2D>();
  auto* shellProbe = shell->AddComponent<ContactProbe>();
  Seconds(1.5f);
  EXPECT_EQ(probe->collisions.size(), 1u);
  EXPECT_EQ(shellProbe->collisions.size(), 1u);
}

TEST_F(PhysicsTest, ColliderStreamsCarryTheSameEvents) {
  GameObject* floor = StaticBox("wall", {0, -0.5f}, {10, 1});
  GameObject* liquid = StaticBox("liquidRect", {0, 2}, {4, 1}, true);
  GameObject* ball = Ball("ball", {0, 4});
  auto* collider = ball->GetComponent<CircleCollider2D>();
  std::vector<std::string> entered;
  std::vector<Collider2D*> hit;
  collider->OnTriggerEnterAsObservable().Subscribe([&](Collider2D* other) { entered.push_back(other->name()); });
  // First() ends the stream after one collision, so the size of hit cannot reveal a repeated
  // event; the trigger stream has no such limit, and its list does show exactly one entry.
  collider->OnCollisionEnterAsObservable().First().Subscribe([&](const Collision2D& c) { hit.push_back(c.collider); });
  Seconds(2);
  EXPECT_EQ(entered, std::vector<std::string>{"liquidRect"});
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0], floor->GetComponent<BoxCollider2D>());
  EXPECT_EQ(ProbeOf(liquid)->triggers.size(), 1u);
}

// ---- Pairs kept apart ----------------------------------------------------------------------

TEST_F(PhysicsTest, IgnoredPairsDoNotMeetWhileOtherPairsStillDo) {
  struct Case {
    const char* what;
    bool trigger;
  };
  for (const Case c : {Case{"a solid floor", false}, Case{"a trigger", true}}) {
    SCOPED_TRACE(c.what);
    Engine::Reset();
    Physics2D::Reset();
    SceneManager::CreateScene("Test");
    GameObject* floor = StaticBox("floor", {0, -0.5f}, {10, 1}, c.trigger);
    GameObject* kept = Ball("kept", {-2, 3});
    // The two balls start 4 apart with a radius of 0.5, so they do not touch each other and the
    // floor is the one thing either could meet.
    GameObject* apart = Ball("apart", {2, 3});
    auto* floorCollider = floor->GetComponent<BoxCollider2D>();
    Physics2D::IgnorePair(*apart->GetComponent<CircleCollider2D>(), *floorCollider);
    // The pair was set as ball and floor and is asked for as floor and ball: the order of the two
    // colliders must not matter.
    EXPECT_TRUE(Physics2D::IsPairIgnored(*floorCollider, *apart->GetComponent<CircleCollider2D>()));
    EXPECT_FALSE(Physics2D::IsPairIgnored(*floorCollider, *kept->GetComponent<CircleCollider2D>()));
    Seconds(1.5f);

    EXPECT_TRUE(ProbeOf(apart)->collisions.empty());
    EXPECT_TRUE(ProbeOf(apart)->triggers.empty());
    EXPECT_LT(PositionOf(apart).y, -2) << "nothing holds it up";
    // A solid floor reports to collisions and a trigger to triggers, so the case decides which
    // list should hold the kept ball's single meeting.
    const size_t keptMet = c.trigger ? ProbeOf(kept)->triggers.size() : ProbeOf(kept)->collisions.size();
    EXPECT_EQ(keptMet, 1u);
    EXPECT_EQ(ProbeOf(floor)->collisions.size() + ProbeOf(floor)->triggers.size(), 1u) << "only the kept ball";
  }
}

TEST_F(PhysicsTest, APairInContactIsPartedWithoutACallAndMeetsAgainWhenLetBe) {
  StaticBox("floor", {0, -0.5f}, {10, 1});
  GameObject* ball = Ball("ball", {0, 0.5f});
  // Without gravity the ball stays where it is put, inside the area, so a change in the trigger
  // count comes from the ignore calls and not from movement.
  BodyOf(ball)->SetGravityScale(0);
  GameObject* area = StaticBox("liquidRect", {0, 0.5f}, {3, 3}, true);
  Frames(3);
  ASSERT_EQ(ProbeOf(ball)->triggers.size(), 1u);
  auto* ballCollider = ball->GetComponent<CircleCollider2D>();
  auto* areaCollider = area->GetComponent<BoxCollider2D>();

  Physics2D::IgnorePair(*areaCollider, *ballCollider);
  // One second is longer than the half second of rest Box2D wants before sleep, and long enough
  // for an unwanted repeat call to appear.
  Frames(60);
  EXPECT_EQ(ProbeOf(ball)->triggers.size(), 1u) << "parted without a second call";
  ASSERT_FALSE(BodyOf(ball)->IsAwake()) << "resting on the floor, it fell asleep";

  // Passing false lifts the ignore. The ball is asleep and nothing moves, so the pair has to be
  // found again without any help from motion.
  Physics2D::IgnorePair(*ballCollider, *areaCollider, false);
  EXPECT_FALSE(Physics2D::IsPairIgnored(*ballCollider, *areaCollider));
  Frames(3);
  ASSERT_EQ(ProbeOf(ball)->triggers.size(), 2u) << "let be, the pair begins anew";
  EXPECT_EQ(ProbeOf(ball)->triggers[1].Get(), areaCollider);
}

TEST_F(PhysicsTest, IgnoredPairsEndWithTheirColliderAndWithReset) {
  GameObject* a = Ball("a", {0, 0});
  GameObject* b = Ball("b", {5, 0});
  GameObject* c = Ball("c", {10, 0});
  auto* ca = a->GetComponent<CircleCollider2D>();
  Physics2D::IgnorePair(*ca, *b->GetComponent<CircleCollider2D>());
  Physics2D::IgnorePair(*ca, *c->GetComponent<CircleCollider2D>());
  Object::DestroyNow(b);
  // A collider made where the destroyed one was must meet `a`: it starts with no pairs.
  GameObject* again = Ball("again", {0, 0});
  EXPECT_FALSE(Physics2D::IsPairIgnored(*ca, *again->GetComponent<CircleCollider2D>()));
  // Destroying b ends just the pairs b was part of; the other pair of the same collider stays.
  EXPECT_TRUE(Physics2D::IsPairIgnored(*ca, *c->GetComponent<CircleCollider2D>()));
  Physics2D::Reset();
  // Both colliders still exist at this point, so it is the reset that ended the pair and not their
  // destruction.
  EXPECT_FALSE(Physics2D::IsPairIgnored(*ca, *c->GetComponent<CircleCollider2D>()));
}
