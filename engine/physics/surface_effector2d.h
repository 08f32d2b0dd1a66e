#pragma once
// Carries what touches the object's colliders marked usedByEffector along the object's x axis
// (a conveyor belt). Works through contact friction; disable the behaviour to stop the belt.
#include "engine/core/registry.h"
#include "engine/physics/physics_behaviour.h"

namespace eng {

class SurfaceEffector2D : public PhysicsBehaviour {
  ENG_BEHAVIOUR(SurfaceEffector2D)
 public:
  float speed = 1;  // world units per second along the object's right vector
  // The belt moves what touches the colliders on its object.
  static void DeclareRequires(RequireTable& t);
  void OnEnable() override;
  static void Declare(FieldTable<Behaviour>& t) {
    PhysicsBehaviour::Declare(t);
    t.Add("speed", &SurfaceEffector2D::speed);
  }
};

}  // namespace eng
