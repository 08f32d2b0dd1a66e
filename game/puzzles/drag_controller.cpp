/*
 * Converts finger positions into a target in the parent's space without moving the piece itself.
 * DragStart claims the shared CurrentlyDraggedId and stores the grab point, DragPerform updates
 * newPosition, and DragEnd gives the claim back. isDragEnd is shared with
 * DragBetweenPointsBehaviour, which may end the movement before the finger lifts.
 */
#include "game/puzzles/drag_controller.h"

#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/input/interactives_input_manager.h"

namespace beehive {

ENG_REGISTER(DragController)

void DragController::Start() {
  eng::log::Message(std::string("Drag direction: ") + std::string(eng::EnumName(dragDirection)));
  // The target starts at the piece's own place, so a drag that has not moved yet does not pull it
  // elsewhere.
  newPosition = initialPosition = object().localPosition();
  GameEvents* hub = GameEvents::current();
  hub->onStartDrag.Subscribe(this, &DragController::DragStart);
  hub->onPerformDrag.Subscribe(this, &DragController::DragPerform);
  hub->onEndDrag.Subscribe(this, &DragController::DragEnd);
}

void DragController::DragStart(int dragId, eng::Vec3 p) {
  // One piece is dragged at a time: a start is refused while any id holds the claim, even this
  // one.
  if (dragId != id || InteractivesInputManager::CurrentlyDraggedId) return;
  eng::log::Message("Drag started");
  isDragEnd = false;
  InteractivesInputManager::CurrentlyDraggedId = id;
  dragStartPosition_ = object().InverseTransformPoint(p) * -1.f;
}

void DragController::DragPerform(int dragId, eng::Vec3 p) {
  if (dragId != id || InteractivesInputManager::CurrentlyDraggedId != id) return;
  eng::log::Message("Drag performing");
  eng::log::Message(std::string("currentDragDirection = ") + std::string(eng::EnumName(dragDirection)));
  // After a cut-off at an end marker the claim stays held, but further moves are ignored until
  // DragEnd and a new DragStart.
  if (isDragEnd) return;
  const eng::Vec3 local = object().localPosition();
  switch (dragDirection) {
    case DragDirections::Horizontal:
      dragCurrentPosition = object().InverseTransformPoint(p) * -1.f;
      // Both points are stored negated, so this adds the finger's travel since the grab. With the
      // piece at 3, grabbed at 0.2 and the finger now at 0.7 in its local space, the target is 3 -
      // 0.2 + 0.7 = 3.5. The other axis stays at its initial value.
      newPosition = {local.x + dragStartPosition_.x - dragCurrentPosition.x, initialPosition.y, 0};
      break;
    case DragDirections::Vertical:
      dragCurrentPosition = object().InverseTransformPoint(p) * -1.f;
      newPosition = {initialPosition.x, local.y + dragStartPosition_.y - dragCurrentPosition.y, 0};
      break;
    case DragDirections::Free:
      dragCurrentPosition = p;
      break;
  }
  newPosition.z = 0;
}

void DragController::DragEnd(int dragId) {
  if (dragId != id || InteractivesInputManager::CurrentlyDraggedId != id) return;
  eng::log::Message("Drag end. GameObject = " + object().name);
  InteractivesInputManager::CurrentlyDraggedId.reset();
  isDragEnd = true;
}

}  // namespace beehive
