// Rigid bodies: falling and resting, settings, constraints, and the link between transform and body.
#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "physics_fixture.h"

using eng::BodyType;
using eng::Vec2;

// The long run needs time for three things in turn: the fall, the settling, and the quiet period
// after which the body is put to sleep.
TEST_F(PhysicsTest, BoxFallingOntoGroundComesToRest) {
  LoadFile("box_on_ground.json");
  eng::Object* crate = Find("Crate");
  auto* rb = crate->GetBehaviour<eng::Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  // The fallback of 0 makes the check fail when no Box2D body was made, so one line covers both
  // the body and the mass.
  EXPECT_FLOAT_EQ(rb->b2body() ? rb->mass : 0, 2);
  Seconds(0.3f);
  EXPECT_LT(crate->position().y, 3.f) << "falls";
  Seconds(4);
  // Settled flat on the ground top (y = 0), half its height above it.
  EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
  // A square rests equally well on any side, so the angle is folded to its distance from the
  // nearest multiple of 90. For 89.5 degrees: 89.5 + 45 = 134.5, the remainder by 90 is 44.5, and
  // minus 45 gives -0.5, within the tolerance.
  EXPECT_NEAR(std::fmod(std::fabs(crate->rotation()) + 45.f, 90.f) - 45.f, 0, 1.f);
  EXPECT_LT(rb->velocity().Length(), 0.01f);
  EXPECT_TRUE(rb->IsSleeping());
}

// The dynamic body falls about half of 9.8 in one second, and its tolerance leaves room for the
// error of moving in steps. The kinematic body follows its velocity alone, without gravity. The
// static one is given a velocity too and must ignore it, so its tolerance is zero.
TEST_F(PhysicsTest, BodyTypesMoveAsTheirKindDoes) {
  struct Case {
    BodyType type;
    Vec2 velocity;
    Vec2 expected;  // after 1 s from the origin
    float tolerance;
  } cases[] = {
      {BodyType::Dynamic, {0, 0}, {0, -4.9f}, 0.15f},
      {BodyType::Kinematic, {2, 1}, {2, 1}, 0.01f},
      {BodyType::Static, {2, 1}, {0, 0}, 0.0f},
  };
  for (auto& c : cases) {
    eng::Object* o = Box("B", {0, 0}, {1, 1}, true, c.type);
    o->GetBehaviour<eng::Rigidbody2D>()->SetVelocity(c.velocity);
    Seconds(1);
    EXPECT_NEAR(o->position().x, c.expected.x, c.tolerance) << static_cast<int>(c.type);
    EXPECT_NEAR(o->position().y, c.expected.y, c.tolerance) << static_cast<int>(c.type);
    // The next case starts at the same origin, where a leftover box would push it away.
    world.DestroyImmediate(o);
  }
}

TEST_F(PhysicsTest, BodyTypeChangesAtRunTime) {
  eng::Object* o = Box("B", {0, 5}, {1, 1}, true, BodyType::Static);
  auto* rb = o->GetBehaviour<eng::Rigidbody2D>();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(o->position().y, 5);
  rb->bodyType = BodyType::Dynamic;  // a plain field write reaches the body before the next step
  Seconds(0.5f);
  EXPECT_LT(o->position().y, 4.f);
  // The second way to change the type, through the setter instead of the field.
  rb->SetBodyType(BodyType::Kinematic);
  // The body was falling until now, and a kinematic body keeps moving at the velocity it has, so
  // it must be stopped before the height is compared.
  rb->SetVelocity({0, 0});
  float y = o->position().y;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(o->position().y, y);
}

// An impulse changes the velocity at once by impulse over mass, readable without a step: 2 / 0.5 =
// 4, 2 / 1 = 2 and 2 / 4 = 0.5. A force only acts during the next step.
TEST_F(PhysicsTest, ImpulseGivesVelocityByMass) {
  physics.SetGravity({0, 0});
  for (float mass : {0.5f, 1.f, 4.f}) {
    eng::Object* o = Box("B", {0, 0}, {1, 1}, true);
    auto* rb = o->GetBehaviour<eng::Rigidbody2D>();
    rb->SetMass(mass);
    rb->AddImpulse({2, 0});
    EXPECT_NEAR(rb->velocity().x, 2 / mass, 1e-4f) << mass;
    // Clears what the impulse gave, so that the force is measured from rest.
    rb->SetVelocity({0, 0});
    // The force grows with the mass, so F/m is 10 for each case and the expected speed does not
    // depend on the mass.
    rb->AddForce({mass * 10, 0});  // one step of force: dv = F/m * dt
    Step();
    EXPECT_NEAR(rb->velocity().x, 10 * world.time.fixedDeltaTime, 1e-3f) << mass;
    world.DestroyImmediate(o);
  }
}

TEST_F(PhysicsTest, GravityScaleAndDragShapeTheFall) {
  struct Case {
    float gravityScale, drag;
    float minDrop, maxDrop;  // after 1 s
  } cases[] = {
      {1, 0, 4.7f, 5.1f}, {0, 0, 0, 0}, {2, 0, 9.5f, 10.1f}, {1, 5, 1.2f, 2.f}, {-1, 0, -5.1f, -4.7f},
  };
  for (auto& c : cases) {
    eng::Object* o = Box("B", {0, 0}, {1, 1}, true);
    auto* rb = o->GetBehaviour<eng::Rigidbody2D>();
    // Both settings are plain fields, written after the body was made and read by the simulation
    // from there. Without drag the drop is about 4.9 times the scale, and a negative scale makes
    // the body rise. With drag 5 the speed levels off near 9.8 / 5 = 1.96, which gives a drop of
    // about 1.6.
    rb->gravityScale = c.gravityScale;
    rb->linearDrag = c.drag;
    Seconds(1);
    float drop = -o->position().y;
    EXPECT_GE(drop, c.minDrop) << c.gravityScale << " " << c.drag;
    EXPECT_LE(drop, c.maxDrop) << c.gravityScale << " " << c.drag;
    world.DestroyImmediate(o);
  }
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
  using C = eng::RigidbodyConstraints2D;
  // Each flag says whether that axis must stay put. Comparing for equality tests both directions:
  // a frozen axis must not move and a free one must.
  struct Case {
    C constraints;
    bool xFixed, yFixed, rotFixed;
  } cases[] = {
      {C::None, false, false, false},
      {C::FreezePositionX, true, false, false},
      {C::FreezePositionY, false, true, false},
      {C::FreezeRotation, false, false, true},
      {C::FreezeAll, true, true, true},
  };
  for (auto& c : cases) {
    eng::Object* o = Box("B", {1, 2}, {1, 1}, true);
    auto* rb = o->GetBehaviour<eng::Rigidbody2D>();
    rb->SetConstraints(c.constraints);
    // Every axis gets a reason to move: the impulse for x, gravity for y and the angular velocity
    // for the rotation. Without one of them, a free axis would look frozen.
    rb->AddImpulse({3, 0});
    rb->SetAngularVelocity(90);
    Seconds(0.5f);
    EXPECT_EQ(std::fabs(o->position().x - 1) < 1e-4f, c.xFixed) << static_cast<int>(c.constraints);
    EXPECT_EQ(std::fabs(o->position().y - 2) < 1e-4f, c.yFixed) << static_cast<int>(c.constraints);
    EXPECT_EQ(std::fabs(o->rotation()) < 1e-3f, c.rotFixed) << static_cast<int>(c.constraints);
    world.DestroyImmediate(o);
  }
  eng::Object* o = Box("B", {0, 0}, {1, 1}, true);
  // The separate freezeRotation field has to hold as well, without SetConstraints and without a
  // step between the write and the spin.
  o->GetBehaviour<eng::Rigidbody2D>()->freezeRotation = true;
  o->GetBehaviour<eng::Rigidbody2D>()->SetAngularVelocity(90);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(o->rotation(), 0);
}

TEST_F(PhysicsTest, TransformWritesMoveTheBody) {
  Ground();
  eng::Object* o = Box("B", {0, 0.5f}, {1, 1}, true);
  auto* rb = o->GetBehaviour<eng::Rigidbody2D>();
  Seconds(1);
  // The sleep is a precondition: a sleeping body is not moved by the simulation, so the writes
  // below also have to wake it.
  ASSERT_TRUE(rb->IsSleeping());
  o->SetPosition({5, 3, 2});
  o->SetRotation(30);
  Step();
  // The sleeping body woke at the new pose and started falling; z is kept.
  EXPECT_NEAR(rb->position().x, 5, 0.01f);
  EXPECT_LT(rb->position().y, 3.f);
  EXPECT_NEAR(o->position().z, 2, 1e-6f);
  EXPECT_NEAR(rb->rotation(), 30, 0.5f);
  // The other direction: a position set on the body shows in the transform at once, with no step
  // in between.
  rb->SetPosition({-2, 4});
  EXPECT_FLOAT_EQ(o->position().x, -2);
  EXPECT_FLOAT_EQ(rb->position().y, 4);
}

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheSimulation) {
  eng::Object* ground = Ground();
  eng::Object* o = Box("B", {0, 3}, {1, 1}, true);
  ground->SetActive(false);
  // In 1.2 s a free fall covers about 7 units, so from height 3 the box is well below -1 unless
  // something held it.
  Seconds(1.2f);
  EXPECT_LT(o->position().y, -1.f) << "fell through the missing ground";
  EXPECT_FALSE(ground->GetBehaviour<eng::Collider2D>()->inSimulation());
  ground->SetActive(true);
  o->SetPosition({0, 3});
  // Takes away the speed of the first fall, so that the box starts from rest when it is activated
  // again.
  o->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({0, 0});
  o->SetActive(false);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(o->position().y, 3) << "an inactive body does not move";
  EXPECT_FALSE(o->GetBehaviour<eng::Rigidbody2D>()->IsSimulated());
  o->SetActive(true);
  Seconds(2);
  EXPECT_NEAR(o->position().y, 0.5f, 0.03f);
}

// The body's object has no collider of its own; it stands only on the child's box. The child
// starts one unit below its parent, and that distance is kept: the child rests at 0.5 and the
// parent at 1.5.
TEST_F(PhysicsTest, CollidersOnChildrenBelongToTheNearestBody) {
  Ground();
  eng::Object* body = world.CreateObject("Body");
  body->SetPosition({0, 3});
  auto* rb = body->AddBehaviour<eng::Rigidbody2D>();
  eng::Object* feet = Box("Feet", {0.5f, 2}, {1, 1}, false, BodyType::Static, body);
  auto* feetCollider = feet->GetBehaviour<eng::Collider2D>();
  EXPECT_EQ(feetCollider->attachedRigidbody(), rb);
  Seconds(2);
  // The child box rests on the ground and carries the parent with it.
  EXPECT_NEAR(feet->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(body->position().y, 1.5f, 0.03f);
  // A body added later to a collider's object takes the collider over; removing it makes it static again.
  eng::Object* lone = Box("Lone", {3, 2}, {1, 1}, false);
  EXPECT_EQ(lone->GetBehaviour<eng::Collider2D>()->attachedRigidbody(), nullptr);
  auto* added = lone->AddBehaviour<eng::Rigidbody2D>();
  EXPECT_EQ(lone->GetBehaviour<eng::Collider2D>()->attachedRigidbody(), added);
  // Destroy takes effect later, not inside the call, so a step has to pass before the collider is
  // asked for its body again.
  world.Destroy(added);
  Step();
  EXPECT_EQ(lone->GetBehaviour<eng::Collider2D>()->attachedRigidbody(), nullptr);
  float y = lone->position().y;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(lone->position().y, y);
}

// World bounds are position plus scale times local extent. The box spans 0 to 1 by -1 to 1 with
// its offset, which gives x from 1 + 2 * 0 = 1 to 3 and y from 1 - 3 = -2 to 4. A circle stays
// round and takes the larger scale: 0.5 * 3 = 1.5 around (1, 1) gives -0.5 to 2.5.
TEST_F(PhysicsTest, ObjectScaleAppliesToColliderSizes) {
  struct Case {
    const char* behaviour;
    Vec2 min, max;  // world bounds at position (1, 1), scale (2, 3)
  } cases[] = {
      {R"({"type": "BoxCollider2D", "size": [1, 2], "offset": [0.5, 0]})", {1, -2}, {3, 4}},
      {R"({"type": "CircleCollider2D", "radius": 0.5})", {-0.5f, -0.5f}, {2.5f, 2.5f}},
      {R"({"type": "CapsuleCollider2D", "size": [1, 2]})", {0, -2}, {2, 4}},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]})", {1, 1}, {3, 4}},
      {R"({"type": "EdgeCollider2D", "points": [[-1, 0], [1, 0.5]]})", {-1, 1}, {3, 2.5f}},
  };
  for (auto& c : cases) {
    Load(std::string(R"({"objects": [{"name": "S", "position": [1, 1], "scale": [2, 3], "behaviours": [)") +
         c.behaviour + "]}]}");
    auto* col = Find("S")->GetBehaviour<eng::Collider2D>();
    ASSERT_NE(col, nullptr) << c.behaviour;
    // The bounds serve twice, compared with the table and then used to probe the shape. An edge is
    // a line without an inside, so it is excused from the centre probe.
    eng::Bounds2D b = col->bounds();
    EXPECT_NEAR(b.min.x, c.min.x, 1e-4f) << c.behaviour;
    EXPECT_NEAR(b.min.y, c.min.y, 1e-4f) << c.behaviour;
    EXPECT_NEAR(b.max.x, c.max.x, 1e-4f) << c.behaviour;
    EXPECT_NEAR(b.max.y, c.max.y, 1e-4f) << c.behaviour;
    // The simulated shape has the same extent.
    EXPECT_TRUE(col->OverlapPoint(b.center()) || std::string(col->Kind()) == "Edge") << c.behaviour;
    // Just past the top right corner nothing may be hit, which catches a simulated shape larger
    // than its reported bounds.
    EXPECT_FALSE(col->OverlapPoint(b.max + Vec2{0.05f, 0.05f})) << c.behaviour;
  }
}

// Box2D polygon shapes are convex, so an L has to be made of several pieces. The three inside
// points lie in the corner and in each arm.
TEST_F(PhysicsTest, ConcavePolygonKeepsItsNotch) {
  // An L: the notch at the top right is empty.
  Load(R"({"objects": [{"name": "L", "behaviours": [{"type": "PolygonCollider2D",
       "points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]}]}]})");
  auto* col = Find("L")->GetBehaviour<eng::Collider2D>();
  for (Vec2 inside : {Vec2{0.5f, 0.5f}, Vec2{1.5f, 0.5f}, Vec2{0.5f, 1.5f}}) EXPECT_TRUE(col->OverlapPoint(inside));
  EXPECT_FALSE(col->OverlapPoint({1.5f, 1.5f}));
}

TEST_F(PhysicsTest, DegenerateShapesAreLoggedAndLeftOut) {
  // Must exist before Load, since the warnings are logged while the objects are being set up.
  eng::log::Capture cap;
  // The box has no width and the three points lie on one line, so neither shape has an area.
  Load(R"({"objects": [{"name": "Flat", "behaviours": [{"type": "BoxCollider2D", "size": [0, 1]}]},
                       {"name": "Line", "behaviours": [{"type": "PolygonCollider2D", "points": [[0,0],[1,1],[2,2]]}]}]})");
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "Flat: BoxCollider2D"));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "Line: PolygonCollider2D"));
  // The behaviour stays on its object and can still be asked; only its shape is left out of the
  // simulation.
  EXPECT_FALSE(Find("Flat")->GetBehaviour<eng::Collider2D>()->inSimulation());
  Step();  // the world keeps running
  eng::Object* o = Box("Bad", {0, 0}, {1, 1}, true);
  // A second capture, begun just before the call, so that only messages from the mass change can
  // satisfy the check.
  eng::log::Capture massCap;
  o->GetBehaviour<eng::Rigidbody2D>()->SetMass(-1);
  EXPECT_TRUE(massCap.Contains(eng::LogLevel::Warning, "Bad: Rigidbody2D.mass"));
}
