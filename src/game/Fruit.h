#pragma once
// A piece of fruit or ice in the glass: a 2D body that starts falling at (0, -3) world units a
// second, makes one sound when it first lands (an impact on a wall or another piece, or a
// splash into the liquid, whichever comes first and only within 2 seconds of its start), asks
// the glass for the splash effects, and leaves play in a "destroyer" area or below a height
// of -30, telling the game screen with MSG_DEL_FRUIT.
//
// Collisions in the first 0.4 seconds are not heard; the water entry is watched from the start.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/physics2d/Rigidbody2D.h"

class Fruit : public Component {
  GLASSFUL_COMPONENT(Fruit)
 public:
  static constexpr float START_SPEED = 3;         // world units a second, downward
  static constexpr double LISTEN_DELAY = 0.4;     // seconds before collisions are heard
  static constexpr double DROP_TIME = 2;          // seconds after which the piece counts as landed
  static constexpr float DESTROY_HEIGHT = -30;    // world y at or below which the piece goes
  static constexpr float SPLASH_DEPTH = 1.5f;     // world units below the centre for the splash

  Ref<Rigidbody2D> rigid2d;  // the body's rigid body (its own object's, when not set)
  int num = 0;               // index in the catalogue's fruit list; 0 is the ice
  bool isDrop = false;       // landed: no further landing sound or splash

  // Watches the height once a second, the first time at once.
  Routine CheckDestroy();
  // Tells the game screen the piece is gone, then destroys it.
  void DestroyFruit();

  // The sound of a landing: "drop_ice_" and 0..2 for ice, "drop_fruit_" and 0..1 otherwise.
  static std::string LandingSound(bool ice);

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  void ListenForLanding();
  void Land(const GameObject* hit);
  void EnterWater();
  void MarkDropped();
  void StopSensing(Collider2D& area);
};
