/*
 * Runs a draggable brick as a state machine fed by drag events. The event handlers do not move the
 * brick: they record positions and flip isBrickDragEnd, and the current state reads these in
 * Update and decides when to switch. CurrentlyDraggedId is claimed in DragStart and released in
 * DragEnd, and it is the same id the wall bricks use, so only one brick of either kind is held at
 * a time.
 */
#include "game/puzzles/brick_state_manager.h"

#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_events.h"
#include "game/input/interactives_input_manager.h"

namespace beehive {

ENG_REGISTER(BrickStateManager)

void BrickStateManager::Start() {
  SwitchState(IdleState);
  GameEvents* hub = GameEvents::current();
  hub->onStartDrag.Subscribe(this, &BrickStateManager::DragStart);
  hub->onPerformDrag.Subscribe(this, &BrickStateManager::DragPerform);
  hub->onEndDrag.Subscribe(this, &BrickStateManager::DragEnd);
  rb = object().GetBehaviour<eng::Rigidbody2D>();
  // Starting newPosition at the brick's own place makes the first drag's step 0 until a move event
  // arrives.
  newPosition = initialPosition = object().position();
  currentPositionY = initialPosition.y;
  boxCollider = object().GetBehaviour<eng::BoxCollider2D>();
  if (boxCollider) initialColliderHeight = currentColliderHeight = boxCollider->size.y;
}

void BrickStateManager::Update() {
  if (currentState) currentState->UpdateState(*this);
}

// The new state is current before its EnterState runs, and the old one gets no notice of leaving.
void BrickStateManager::SwitchState(BrickBaseState& state) {
  currentState = &state;
  state.EnterState(*this);
}

void BrickStateManager::DragStart(int dragId, eng::Vec3 p) {
  if (dragId != id || InteractivesInputManager::CurrentlyDraggedId) return;
  InteractivesInputManager::CurrentlyDraggedId = id;
  eng::log::Message("BrickDragStart");
  isBrickDragEnd = false;
  dragStartPosition = p;
  currentPositionY = initialPosition.y;
}

void BrickStateManager::DragPerform(int dragId, eng::Vec3 p) {
  // Both tests are needed: the id may match while the drag was refused because another brick was
  // held.
  if (dragId != id || InteractivesInputManager::CurrentlyDraggedId != id) return;
  dragCurrentPosition = p;
  const eng::Vec3 here = object().position();
  newPosition = here + dragStartPosition - dragCurrentPosition;
  positionDifference = here + dragStartPosition - newPosition;
  eng::log::Message("newPosition.y = " + std::to_string(newPosition.y));
  eng::log::Message("BrickDragPerforming");
}

void BrickStateManager::DragEnd(int dragId) {
  if (dragId != id || InteractivesInputManager::CurrentlyDraggedId != id) return;
  isBrickDragEnd = true;
  eng::log::Message("BrickDragEnd");
  InteractivesInputManager::CurrentlyDraggedId.reset();
}

}  // namespace beehive
