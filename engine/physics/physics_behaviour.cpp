/*
 * Asks for the world's physics system once and keeps the pointer for later calls.
 */
#include "engine/physics/physics_behaviour.h"

#include "engine/physics/physics_system.h"

namespace eng {

PhysicsSystem& PhysicsBehaviour::physics() {
  if (!physics_) physics_ = &PhysicsSystem::Ensure(world());
  return *physics_;
}

}  // namespace eng
