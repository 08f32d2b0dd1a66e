// Joints: the target joint that drags a body to a finger, and the spring joint.
#include "engine/physics/spring_joint2d.h"
#include "engine/physics/target_joint2d.h"
#include "physics_fixture.h"

using eng::Vec2;

TEST_F(PhysicsTest, TargetJointPullsBodyToAMovingTarget) {
  eng::Object* brick = Box("Brick", {0, 0}, {1, 0.5f}, true);
  auto* rb = brick->GetBehaviour<eng::Rigidbody2D>();
  auto* joint = brick->AddBehaviour<eng::TargetJoint2D>();
  joint->anchor = {0, 0};
  ASSERT_TRUE(joint->isActive());
  EXPECT_FLOAT_EQ(joint->target.x, 0) << "target starts at the anchor";
  joint->frequency = 5;
  joint->dampingRatio = 1;
  joint->target = {0, 3};
  Seconds(1.5f);
  EXPECT_NEAR(rb->position().y, 3, 0.1f) << "held at the target against gravity";
  EXPECT_NEAR(rb->position().x, 0, 0.05f);
  // The finger moves: the body follows.
  for (int i = 0; i < 100; ++i) {
    joint->SetTarget({0, 3 + 0.02f * i});
    Step();
  }
  Seconds(1);
  EXPECT_NEAR(rb->position().y, 5, 0.15f);
  // Removed at run time: the body falls.
  world.Destroy(joint);
  Step();
  float y = rb->position().y;
  Seconds(0.5f);
  EXPECT_LT(rb->position().y, y - 0.5f);
  // Added again on a body that is kinematic first and turned dynamic afterwards.
  rb->SetBodyType(eng::BodyType::Kinematic);
  rb->SetVelocity({0, 0});
  auto* again = brick->AddBehaviour<eng::TargetJoint2D>();
  again->target = rb->position() + Vec2{0, 1};
  rb->SetBodyType(eng::BodyType::Dynamic);
  Seconds(1.5f);
  EXPECT_NEAR(rb->position().y, again->target.y, 0.1f);
}

TEST_F(PhysicsTest, SpringJointHangsABodyFromAWorldPoint) {
  eng::Object* weight = Box("Weight", {0, -2}, {0.5f, 0.5f}, true);
  auto* spring = weight->AddBehaviour<eng::SpringJoint2D>();
  spring->connectedAnchor = {0, 0};
  spring->frequency = 0;  // a rigid rope
  Step();
  ASSERT_TRUE(spring->isActive());
  EXPECT_NEAR(spring->distance, 2, 1e-3f);
  weight->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({3, 0});
  Seconds(2);
  EXPECT_NEAR(weight->position().Length(), 2, 0.05f) << "swings on the rope";
  // Made springy at run time, it stretches under the weight.
  spring->frequency = 1;
  spring->dampingRatio = 1;
  weight->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({0, 0});
  Seconds(3);
  EXPECT_GT(weight->position().Length(), 2.1f);
}
