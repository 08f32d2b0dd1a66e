/*
 * Splits a drag between events and physics: the handlers record finger positions, and FixedUpdate
 * applies them to the position or the scale. positionDifference holds the latest reading and
 * newPositionDifference the last one consumed by a stretch, so equal y values mean there is
 * nothing to do.
 */
#include "game/puzzles/drag_drop.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(DragDrop)

void DragDrop::Start() {
  GameEvents* hub = GameEvents::current();
  hub->onStartDrag.Subscribe(this, &DragDrop::DragStart);
  hub->onPerformDrag.Subscribe(this, &DragDrop::DragPerform);
  hub->onEndDrag.Subscribe(this, &DragDrop::DragEnd);
  positionDifference = newPositionDifference = {};
  newPosition = object().position();
  objScale = objInitialScale = object().localScale();
}

void DragDrop::DragStart(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  dragStartPosition = p;
  object().SetLocalScale(objInitialScale);
  objScale = objInitialScale;
}

void DragDrop::DragPerform(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  dragCurrentPosition = p;
  const eng::Vec3 here = object().position();
  newPosition = here + dragStartPosition - dragCurrentPosition;
  // The terms cancel to the finger's position: with y at 1, a start of 2 and the finger at 5,
  // newPosition is -2 and the difference is 1 + 2 + 2 = 5.
  positionDifference = here + dragStartPosition - newPosition;
}

void DragDrop::FixedUpdate() {
  if (positionDifference.y == newPositionDifference.y || !(dragCurrentPosition.y > dragStartPosition.y)) return;
  const float t = std::clamp(movementSpeed * world().time.fixedDeltaTime, 0.f, 1.f);
  if (dragDropOption == DragDropOptions::Stretch) {
    // The limit is tested before the growth, so the target can pass it by up to one increment:
    // with maxHeight 3, a target of 2.9 becomes 3.1 and then stops.
    if (objScale.y <= maxHeight) {
      objScale.y += 0.2f;
      object().SetLocalScale(eng::Vec3::Lerp(object().localScale(), objScale, t));
    }
    newPositionDifference.y = positionDifference.y;  // the next growth waits for the finger to move
  } else {
    // newPositionDifference is left alone in this branch, so the piece goes on closing in between
    // finger events.
    object().SetPosition(eng::Vec3::Lerp(object().position(), dragCurrentPosition, t));
  }
}

void DragDrop::DragEnd(int dragId) {
  if (dragId != id) return;
  // The scale springs back on release, while a piece that followed the finger stays where it was
  // left.
  object().SetLocalScale(objInitialScale);
  positionDifference.y = 0;
  // Level with it, or the next step would read the reset as a finger movement and grow once more.
  newPositionDifference.y = 0;
  objScale = objInitialScale;
}

}  // namespace beehive
