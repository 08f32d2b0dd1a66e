#pragma once
// Makes one rigid body hover after another: a damped spring towards a point above the leader, with a
// gentle bob.
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"

namespace beehive {

class CompanionMovement : public eng::Behaviour {
  ENG_BEHAVIOUR(CompanionMovement)
 public:
  eng::Ref<eng::Rigidbody2D> parentRb;
  eng::Ref<eng::Rigidbody2D> childRb;
  eng::Vec2 offset{0, 1};
  float springStrength = 20;
  float damping = 5;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("parentRb", &CompanionMovement::parentRb);
    t.Add("childRb", &CompanionMovement::childRb);
    t.Add("offset", &CompanionMovement::offset);
    t.Add("springStrength", &CompanionMovement::springStrength);
    t.Add("damping", &CompanionMovement::damping);
  }

  void FixedUpdate() override;

  // Where the follower is pulled at game time t, and the force that pulls it there.
  static eng::Vec2 Target(eng::Vec2 parentPosition, eng::Vec2 offset, float t);
  static eng::Vec2 SpringForce(eng::Vec2 target, eng::Vec2 childPosition, eng::Vec2 childVelocity,
                               float springStrength, float damping);
};

}  // namespace beehive
