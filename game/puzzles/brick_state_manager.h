#pragma once
// A brick driven by a small state machine on the same drag events as the wall bricks: it rises while
// dragged and grows its collider with it, and drops when let go. Stand-alone; the wall does not use it.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/puzzles/brick_states.h"

namespace eng {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace eng

namespace beehive {

class BrickStateManager : public eng::Behaviour {
  ENG_BEHAVIOUR(BrickStateManager)
 public:
  BrickIdle IdleState;
  BrickMovingUp MovingUpState;
  BrickDropping DroppingState;
  BrickReturning ReturningState;
  BrickBaseState* currentState = nullptr;

  int id = 0;
  eng::Ref<eng::Rigidbody2D> rb;
  bool isBrickDragEnd = true;
  eng::Vec3 dragStartPosition, dragCurrentPosition, newPosition, initialPosition, positionDifference;
  float currentPositionY = 0;
  eng::Ref<eng::BoxCollider2D> boxCollider;
  float initialColliderHeight = 0;
  float currentColliderHeight = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &BrickStateManager::id);
    t.Add("isBrickDragEnd", &BrickStateManager::isBrickDragEnd);
  }

  void Start() override;
  void Update() override;
  std::string StateName() const override { return currentState ? currentState->Name() : ""; }

  void SwitchState(BrickBaseState& state);
  void DragStart(int dragId, eng::Vec3 p);
  void DragPerform(int dragId, eng::Vec3 p);
  void DragEnd(int dragId);
};

}  // namespace beehive
