#include "game/Fruit.h"

#include "game/GameMode.h"
#include "kit/services/MsgBase.h"
#include "kit/services/NokSound.h"
#include "kit/services/Rx.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

GLASSFUL_REGISTER_COMPONENT(Fruit)

void Fruit::Fields(FieldVisitor& v) {
  v("rigid2d", rigid2d);
  v("num", num);
  v("isDrop", isDrop);
}

void Fruit::Start() {
  isDrop = false;
  if (!rigid2d) rigid2d = GetComponent<Rigidbody2D>();
  if (rigid2d) rigid2d->SetVelocity({0, -START_SPEED});
  StartRoutine(CheckDestroy());
  Rx::Timer(LISTEN_DELAY, this).Subscribe([this] { ListenForLanding(); }).AddTo(this);
  if (auto* collider = GetComponent<Collider2D>()) {
    collider->OnTriggerEnterAsObservable()
        .Where([](Collider2D* area) { return area && area->gameObject()->name == "liquidRect"; })
        .First()
        .Subscribe([this](Collider2D* area) {
          EnterWater();
          StopSensing(*area);
        })
        .AddTo(this);
  }
  Rx::Timer(DROP_TIME, this).Subscribe([this] { MarkDropped(); }).AddTo(this);
}

void Fruit::ListenForLanding() {
  auto* collider = GetComponent<Collider2D>();
  if (!collider) return;
  collider->OnCollisionEnterAsObservable()
      .First()
      .Subscribe([this](const Collision2D& hit) { Land(hit.gameObject); })
      .AddTo(this);
}

std::string Fruit::LandingSound(bool ice) {
  return ice ? "drop_ice_" + std::to_string(Random::Range(0, 3)) : "drop_fruit_" + std::to_string(Random::Range(0, 2));
}

void Fruit::Land(const GameObject* hit) {
  if (isDrop) return;
  // Ice sounds only between ice and the glass or other ice; anything else hitting fruit, or
  // fruit hitting anything, sounds like fruit.
  bool ice = false;
  if (num == 0 && hit) {
    const Fruit* other = hit->GetComponent<Fruit>();
    ice = hit->name == "wall" || (other && other->num == num);
  }
  NokSound::Play(LandingSound(ice), false, true, true);
  MarkDropped();
}

void Fruit::EnterWater() {
  if (isDrop) return;
  NokSound::Play("drop_in_water", false, true, true);
  MarkDropped();
  const Vector3 p = transform()->position();
  if (GameMode* game = GameMode::Inst()) game->SpawnSplashAndBubble(p + Vector3{0, -SPLASH_DEPTH, 0}, p);
}

// Once landed, the piece has nothing more to hear from the liquid (its one splash is spent),
// and it may rest in it for a long time: Box2D need not test the two against each other every
// step. A piece dropped into a full glass starts inside the liquid and is never told it
// entered, so the game screen's liquid is let go of here too, not only the one last met.
void Fruit::MarkDropped() {
  isDrop = true;
  const GameMode* game = GameMode::Inst();
  if (!game || !game->liquidRect) return;
  if (auto* liquid = game->liquidRect->gameObject()->GetComponent<Collider2D>()) StopSensing(*liquid);
}

void Fruit::StopSensing(Collider2D& area) {
  if (auto* collider = GetComponent<Collider2D>()) Physics2D::IgnorePair(*collider, area);
}

void Fruit::OnTriggerEnter2D(Collider2D* other) {
  if (other && other->gameObject()->name == "destroyer") DestroyFruit();
}

Routine Fruit::CheckDestroy() {
  while (transform()->position().y > DESTROY_HEIGHT) co_await WaitGameTime{1};
  DestroyFruit();
}

void Fruit::DestroyFruit() {
  // A piece leaves play once, even when a destroyer and the height watch meet it together.
  if (gameObject()->IsDestroyPending()) return;
  MessageBus::Publish(MsgBase::Create(this, NokShareData::MSG_DEL_FRUIT, num));
  Object::Destroy(gameObject());
}
