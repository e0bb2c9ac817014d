/*
 * Steps emitters by hand with Simulate and checks how particles are born, move, fade and die,
 * without drawing. Each emitter is set up while its object is inactive, because activation starts
 * it with the values it then has.
 */
#include "../engine/EngineFixture.h"
#include "platform/fx/ParticleEmitter.h"

TEST_F(EngineTest, EmitterBurstsOnActivationFallsFadesAndDies) {
  GameObject* go = GameObject::Create("splash");
  go->SetActive(false);
  auto* fx = go->AddComponent<ParticleEmitter>();
  fx->burstCount = 10;
  fx->rate = 0;
  fx->lifetimeMin = fx->lifetimeMax = 0.5f;
  fx->speedMin = fx->speedMax = 100;
  fx->spreadDegrees = 0;  // straight up
  fx->gravity = {0, -400};
  EXPECT_TRUE(fx->particles().empty());
  go->SetActive(true);
  ASSERT_EQ(fx->particles().size(), 10u);
  fx->Simulate(0.25f);
  const auto& p = fx->particles()[0];
  EXPECT_NEAR(p.velocity.y, 0.f, 1e-3f);  // 100 up, then 0.25 s of 400 down
  EXPECT_GT(p.position.y, 0.f);
  EXPECT_NEAR(fx->ColorOf(p).a, 0.5f, 1e-4f);  // half way through its life, half faded
  // 0.55 s have now passed, beyond the 0.5 s lifetime.
  fx->Simulate(0.3f);
  EXPECT_TRUE(fx->particles().empty());
}

TEST_F(EngineTest, LoopingEmitterKeepsARateAndNeverExceedsItsCap) {
  GameObject* go = GameObject::Create("bubbles");
  go->SetActive(false);
  auto* fx = go->AddComponent<ParticleEmitter>();
  fx->burstCount = 0;
  fx->loop = true;
  fx->rate = 20;
  fx->lifetimeMin = fx->lifetimeMax = 10;
  fx->maxParticles = 30;
  go->SetActive(true);
  for (int i = 0; i < 30; ++i) fx->Simulate(1.f / 60);  // half a second
  EXPECT_NEAR(static_cast<int>(fx->particles().size()), 10, 1);
  // Five more seconds at 20 a second would make about 110; none has reached its 10 s lifetime, so
  // only the cap holds the number at 30.
  for (int i = 0; i < 300; ++i) fx->Simulate(1.f / 60);
  EXPECT_EQ(fx->particles().size(), 30u);
  fx->Stop();
  fx->Clear();
  fx->Simulate(1.f);
  EXPECT_TRUE(fx->particles().empty());
}
