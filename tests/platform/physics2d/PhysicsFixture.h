/*
 * Gives a physics test its world, its objects and its record of events. PhysicsTest builds the
 * objects and drives Engine::Frame by hand with a fixed frame time, so results don't depend on the
 * real clock. During those frames the engine calls the ContactProbe on an object, which stores
 * what it was told, and the test reads the lists through ProbeOf once the frames are done.
 */
#pragma once
// Shared pieces of the physics tests: a clean engine and physics world per test, objects
// with bodies and colliders made in code, and a component that records the contacts it is
// told about.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/run/RunHooks.h"

class ContactProbe : public Component {
  GLASSFUL_COMPONENT(ContactProbe)
 public:
  // Holds copies, so a test can still read the name and numbers after the step, even if the other
  // object is gone by then.
  struct Hit {
    Ref<Collider2D> collider;
    std::string objectName;
    Vector2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contact;
  };
  std::vector<Hit> collisions;
  std::vector<Ref<Collider2D>> triggers;
  std::vector<std::string> triggerNames;
  std::function<void(Collider2D*)> onTrigger;

  // The record is written before onTrigger runs and nothing is touched after it, because the
  // handler may destroy the object this probe belongs to.
  void OnTriggerEnter2D(Collider2D* other) override {
    triggers.emplace_back(other);
    triggerNames.push_back(other->name());
    if (onTrigger) onTrigger(other);
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    collisions.push_back({c.collider, c.gameObject ? c.gameObject->name : "", c.relativeVelocity, c.contactCount,
                          c.GetContact(0)});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Some tests call this again for each case, even directly after the framework's own call, so it
  // starts over itself and doesn't rely on an earlier TearDown.
  void SetUp() override {
    RunHooks::StartOver();
    SceneManager::CreateScene("Test");
  }
  void TearDown() override { RunHooks::StartOver(); }

  static constexpr float kFrame = 1.f / 60.f;
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Frame(kFrame);
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole number
  // doesn't lose one: 1.5 s gives 90 frames.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  // A ball of radius 0.5 with a dynamic (or other) body.
  static GameObject* Ball(const std::string& name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<Rigidbody2D>()->SetBodyType(type);
    go->AddComponent<CircleCollider2D>();
    go->AddComponent<ContactProbe>();
    return go;
  }
  // A box without a body: a static collider.
  static GameObject* StaticBox(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    go->AddComponent<ContactProbe>();
    return go;
  }
  static Rigidbody2D* BodyOf(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
  static ContactProbe* ProbeOf(GameObject* go) { return go->GetComponent<ContactProbe>(); }
  static Vector2 PositionOf(GameObject* go) { return go->transform()->position().xy(); }
};
