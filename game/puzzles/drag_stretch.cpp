/*
 * Grows a sprite's height from drag events and shrinks it after the release. DragPerform and
 * DragEnd only record points and flags; FixedUpdate reads them in the next physics step and does
 * the resizing, so several DragPerform calls between two steps count as one move. BeginListening
 * has to run in Start before a drag can be heard. DragStretch adds its own growth rule to the
 * state that StretchDragBase keeps.
 */
#include "game/puzzles/drag_stretch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(DragStretch)

namespace {
eng::Vec2 Lerp2(eng::Vec2 a, eng::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

// StretchDragBase.

void StretchDragBase::BeginListening() {
  GameEvents* hub = GameEvents::current();
  hub->onStartDrag.Subscribe(this, &StretchDragBase::DragStart);
  hub->onPerformDrag.Subscribe(this, &StretchDragBase::DragPerform);
  hub->onEndDrag.Subscribe(this, &StretchDragBase::DragEnd);
  positionDifference = newPositionDifference = {};
  newPosition = object().position();
}

void StretchDragBase::DragStart(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  OnDragStart();
  dragStartPosition = p;
  if (objScale.y != objInitialScale.y) {
    if (sprite) objScale = sprite->size;  // still stretched: grow on from here
  } else {
    if (sprite) sprite->size = objInitialScale;
    objScale = objInitialScale;
  }
  isMaxHeight = isStretchBack = false;
}

void StretchDragBase::DragPerform(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  dragCurrentPosition = p;
  const eng::Vec3 here = object().position();
  // newPosition runs against the finger, while positionDifference comes out as the drag point
  // itself. With the object at y 2, a start at 1 and the finger at 1.4, they are 1.6 and 1.4.
  newPosition = here + dragStartPosition - dragCurrentPosition;
  positionDifference = here + dragStartPosition - newPosition;
  if (std::nearbyint(objScale.y) == maxHeight) isMaxHeight = true;
}

void StretchDragBase::DragEnd(int dragId) {
  if (dragId != id) return;
  isStretchBack = true;
  positionDifference.y = 0;
}

void StretchDragBase::EaseBack(float t) {
  if (sprite) sprite->size = Lerp2(sprite->size, objInitialScale, t);
  if (objScale.y == objInitialScale.y) isStretchBack = false;
}

bool StretchDragBase::FingerMovedUp() const {
  return positionDifference.y != newPositionDifference.y && dragCurrentPosition.y > dragStartPosition.y;
}

// DragStretch.

void DragStretch::Start() {
  BeginListening();
  sprite = object().GetBehaviour<eng::SpriteRenderer>();
  if (sprite) objScale = objInitialScale = sprite->size;
  else eng::log::Error(object().name + ": DragStretch.sprite: no SpriteRenderer on the object");
  currentPosition = object().position().y;
}

void DragStretch::OnDragStart() { currentPosition = object().position().y; }

void DragStretch::FixedUpdate() {
  if (!sprite) return;
  const float dt = world().time.fixedDeltaTime;
  if (isStretchBack) {
    EaseBack(std::clamp(dt / 1.5f, 0.f, 1.f));
    return;
  }
  if (!FingerMovedUp()) return;
  if (objScale.y < maxHeight) {
    // Half the finger's travel since the last growth is added: a move of 0.5 gives 0.25. The limit
    // is tested before adding, so the last step can end above maxHeight.
    objScale.y += 0.5f * std::fabs(currentPosition - newPosition.y);
    sprite->size = Lerp2(sprite->size, objScale, std::clamp(dt, 0.f, 1.f));
    currentPosition = newPosition.y;
  }
  // Marks this drag height as used, also at full height, so a resting finger adds nothing.
  newPositionDifference.y = positionDifference.y;
}

}  // namespace beehive
