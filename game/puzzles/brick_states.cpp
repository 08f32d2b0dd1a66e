/*
 * Holds the behaviour of the brick's states, which keep no data of their own and work on the
 * fields of the manager passed in. Idle and moving up poll isBrickDragEnd each update, so the drag
 * events act on the brick through that flag.
 */
#include "game/puzzles/brick_states.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "game/puzzles/brick_state_manager.h"

namespace beehive {

void BrickIdle::EnterState(BrickStateManager&) { eng::log::Message("Brick idle state"); }

void BrickIdle::UpdateState(BrickStateManager& brick) {
  if (!brick.isBrickDragEnd) brick.SwitchState(brick.MovingUpState);
}

void BrickMovingUp::EnterState(BrickStateManager&) { eng::log::Message("Brick moving Up state"); }

void BrickMovingUp::UpdateState(BrickStateManager& brick) {
  if (brick.isBrickDragEnd) {
    // Entering the dropping state puts the collider back to its first height, so the return after
    // it is needed: going on would add another step to that height.
    brick.SwitchState(brick.DroppingState);
    return;
  }
  const float d = std::fabs(brick.currentPositionY - brick.newPosition.y);
  eng::Object& o = brick.object();
  o.SetPosition(o.position() + eng::Vec3{0, d, 0});
  brick.currentColliderHeight += d;
  if (brick.boxCollider) brick.boxCollider->size.y = brick.currentColliderHeight;
}

void BrickDropping::EnterState(BrickStateManager& brick) {
  eng::log::Message("Brick dropping state");
  brick.currentColliderHeight = brick.initialColliderHeight;
  if (brick.boxCollider) brick.boxCollider->size.y = brick.currentColliderHeight;
}

}  // namespace beehive
