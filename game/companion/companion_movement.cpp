/*
 * Each physics step computes a bobbing target near the leader and pushes the follower towards it
 * with a damped spring force. It does nothing unless both bodies are set.
 */
#include "game/companion/companion_movement.h"

#include <cmath>

#include "engine/core/world.h"

namespace beehive {

ENG_REGISTER(CompanionMovement)

eng::Vec2 CompanionMovement::Target(eng::Vec2 parentPosition, eng::Vec2 offset, float t) {
  // At t 0 the bob is (0, 0.5), so offset (0, 1) puts the target 1.5 above the leader.
  return parentPosition + offset + eng::Vec2{0.1f * std::sin(3 * t), 0.5f * std::cos(2 * t)};
}

eng::Vec2 CompanionMovement::SpringForce(eng::Vec2 target, eng::Vec2 childPosition, eng::Vec2 childVelocity,
                                         float springStrength, float damping) {
  return (target - childPosition) * springStrength - childVelocity * damping;
}

void CompanionMovement::FixedUpdate() {
  if (!parentRb || !childRb) return;
  const eng::Vec2 target = Target(parentRb->position(), offset, world().time.fixedTime);
  childRb->AddForce(SpringForce(target, childRb->position(), childRb->velocity(), springStrength, damping));
}

}  // namespace beehive
