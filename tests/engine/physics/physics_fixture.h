/*
 * Gives physics tests a small world to build, step and inspect. A test places objects through the
 * fixture's helpers, advances time in whole fixed steps, then reads poses or the events a recorder
 * gathered. The recorder funnels its callbacks into one list of strings, so a test can compare
 * their order across contacts and triggers. World and physics system are shared by the helpers and
 * belong to one test's fixture instance.
 */
#pragma once
// Small worlds for the physics tests: a fixture with helpers and a behaviour that records callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "support/world_harness.h"

// Records every contact and trigger callback as "Kind:OtherObject".
class ContactRecorder : public eng::Behaviour {
  ENG_BEHAVIOUR(ContactRecorder)
 public:
  std::vector<std::string> events;
  std::vector<eng::Collision2D> collisions;  // enter and stay, in order
  // Runs after the event is stored, so a handler already finds it at the end of the list.
  std::function<void(const std::string& kind, eng::Object& other)> onEvent;

  void OnCollisionEnter2D(const eng::Collision2D& c) override { Col("CollisionEnter", c); }
  void OnCollisionStay2D(const eng::Collision2D& c) override { Col("CollisionStay", c); }
  void OnCollisionExit2D(const eng::Collision2D& c) override { Col("CollisionExit", c); }
  void OnTriggerEnter2D(eng::Collider2D* o) override { Add("TriggerEnter", o->object()); }
  void OnTriggerStay2D(eng::Collider2D* o) override { Add("TriggerStay", o->object()); }
  void OnTriggerExit2D(eng::Collider2D* o) override { Add("TriggerExit", o->object()); }

  // Events without the stays, for order checks.
  std::vector<std::string> Transitions() const;
  int Count(const std::string& event) const;

 private:
  void Col(const char* kind, const eng::Collision2D& c) {
    // Exits are left out, so indexes here do not line up with those in events. Converting to a
    // string compares the text, not the pointers.
    if (std::string(kind) != "CollisionExit") collisions.push_back(c);
    Add(kind, *c.other);
  }
  void Add(const std::string& kind, eng::Object& other) {
    events.push_back(kind + ":" + other.name);
    if (onEvent) onEvent(kind, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order: the world reference needs the harness, and the
  // physics system needs the world.
  beehive_test::TestWorld harness{beehive_test::kPhysics};
  eng::World& world = harness.world();
  eng::PhysicsSystem& physics = eng::PhysicsSystem::Ensure(world);

  // One frame of exactly one fixed step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(world.time.fixedDeltaTime);
  }
  // Adding 0.5 rounds to the nearest step, so a quotient of 14.9999 gives 15 steps instead of 14.
  void Seconds(float s) { Step(static_cast<int>(s / world.time.fixedDeltaTime + 0.5f)); }

  void Load(const std::string& json) { harness.LoadText("T", json); }
  void LoadFile(const std::string& name) {
    std::string text;
    // A failed assertion leaves just this helper; the calling test carries on, with nothing
    // loaded.
    ASSERT_TRUE(eng::ReadTextFile(beehive_test::TestData("physics/" + name), text)) << name;
    Load(text);
  }
  eng::Object* Find(const std::string& path) {
    eng::Object* o = world.FindObject(path);
    // A missing object is reported here but null is still returned, so a caller that dereferences
    // the result at once will crash.
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  eng::Object* Box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, bool withBody,
                   eng::BodyType type = eng::BodyType::Dynamic, eng::Object* parent = nullptr) {
    eng::Object* o = world.CreateObject(name, parent);
    o->SetPosition(pos);
    // Without a body of its own, type is ignored and the collider can attach to a parent's body.
    if (withBody) o->AddBehaviour<eng::Rigidbody2D>()->SetBodyType(type);
    o->AddBehaviour<eng::BoxCollider2D>()->size = size;
    // Fields written after the collider was added reach the simulation on the next sync.
    physics.SyncTransforms();
    return o;
  }
  // Its top face is at y = 0 and it spans x from -20 to 20.
  eng::Object* Ground() { return Box("Ground", {0, -0.5f}, {40, 1}, false); }
};
