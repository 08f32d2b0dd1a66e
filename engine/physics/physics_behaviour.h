#pragma once
// Base of the physics components, so contact delivery can skip objects that only carry physics parts.
#include "engine/core/behaviour.h"

namespace eng {

class PhysicsSystem;

class PhysicsBehaviour : public Behaviour {
 public:
  static void Declare(FieldTable<Behaviour>& t) { Behaviour::Declare(t); }

 protected:
  // The world's physics system, added on first use.
  PhysicsSystem& physics();
  PhysicsSystem* physics_ = nullptr;
};

}  // namespace eng
