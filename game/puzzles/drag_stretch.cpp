#include "game/puzzles/drag_stretch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(DragDrop)
ENG_REGISTER(DragStretch)
ENG_REGISTER(DragStretch1)

namespace {

template <class T>
void SubscribeDrags(T* self) {
  GameEvents* hub = GameEvents::current();
  hub->onStartDrag.Subscribe(self, &T::DragStart);
  hub->onPerformDrag.Subscribe(self, &T::DragPerform);
  hub->onEndDrag.Subscribe(self, &T::DragEnd);
}

eng::Vec2 Lerp2(eng::Vec2 a, eng::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

// DragDrop.

void DragDrop::Start() {
  SubscribeDrags(this);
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
  positionDifference = here + dragStartPosition - newPosition;
}

void DragDrop::FixedUpdate() {
  if (positionDifference.y == newPositionDifference.y || !(dragCurrentPosition.y > dragStartPosition.y)) return;
  const float t = std::clamp(movementSpeed * world().time.fixedDeltaTime, 0.f, 1.f);
  if (dragDropOption == DragDropOptions::Stretch) {
    if (objScale.y <= maxHeight) {
      objScale.y += 0.2f;
      object().SetLocalScale(eng::Vec3::Lerp(object().localScale(), objScale, t));
    }
    newPositionDifference.y = positionDifference.y;  // the next growth waits for the finger to move
  } else {
    object().SetPosition(eng::Vec3::Lerp(object().position(), dragCurrentPosition, t));
  }
}

void DragDrop::DragEnd(int dragId) {
  if (dragId != id) return;
  object().SetLocalScale(objInitialScale);
  positionDifference.y = 0;
  // Level with it, or the next step would read the reset as a finger movement and grow once more.
  newPositionDifference.y = 0;
  objScale = objInitialScale;
}

// DragStretch.

void DragStretch::Start() {
  SubscribeDrags(this);
  positionDifference = newPositionDifference = {};
  newPosition = object().position();
  sprite = object().GetBehaviour<eng::SpriteRenderer>();
  if (sprite) objScale = objInitialScale = sprite->size;
  else eng::log::Error(object().name + ": DragStretch.sprite: no SpriteRenderer on the object");
  currentPosition = object().position().y;
}

void DragStretch::DragStart(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  dragStartPosition = p;
  if (objScale.y != objInitialScale.y) {
    if (sprite) objScale = sprite->size;  // still stretched: grow on from here
  } else {
    if (sprite) sprite->size = objInitialScale;
    objScale = objInitialScale;
  }
  currentPosition = object().position().y;
  isMaxHeight = isStretchBack = false;
}

void DragStretch::DragPerform(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  dragCurrentPosition = p;
  const eng::Vec3 here = object().position();
  newPosition = here + dragStartPosition - dragCurrentPosition;
  positionDifference = here + dragStartPosition - newPosition;
  if (std::nearbyint(objScale.y) == maxHeight) isMaxHeight = true;
}

void DragStretch::FixedUpdate() {
  if (!sprite) return;
  const float dt = world().time.fixedDeltaTime;
  if (isStretchBack) {
    sprite->size = Lerp2(sprite->size, objInitialScale, std::clamp(dt / 1.5f, 0.f, 1.f));
    if (objScale.y == objInitialScale.y) isStretchBack = false;
    return;
  }
  if (positionDifference.y == newPositionDifference.y || !(dragCurrentPosition.y > dragStartPosition.y)) return;
  if (objScale.y < maxHeight) {
    objScale.y += 0.5f * std::fabs(currentPosition - newPosition.y);
    sprite->size = Lerp2(sprite->size, objScale, std::clamp(dt, 0.f, 1.f));
    currentPosition = newPosition.y;
  }
  newPositionDifference.y = positionDifference.y;
}

void DragStretch::DragEnd(int dragId) {
  if (dragId != id) return;
  isStretchBack = true;
  positionDifference.y = 0;
}

// DragStretch1.

void DragStretch1::Start() {
  SubscribeDrags(this);
  positionDifference = newPositionDifference = {};
  newPosition = object().position();
  if (creatureMiddle) sprite = creatureMiddle->GetBehaviour<eng::SpriteRenderer>();
  if (sprite) objScale = objInitialScale = sprite->size;
  topInitialPosition = object().position();
}

void DragStretch1::DragStart(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  eng::log::Message("Drag started");
  dragStartPosition = p;
  if (objScale.y != objInitialScale.y) {
    if (sprite) objScale = sprite->size;
  } else {
    if (sprite) sprite->size = objInitialScale;
    objScale = objInitialScale;
  }
  isMaxHeight = isStretchBack = false;
}

void DragStretch1::DragPerform(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  dragCurrentPosition = p;
  const eng::Vec3 here = object().position();
  newPosition = here + dragStartPosition - dragCurrentPosition;
  positionDifference = here + dragStartPosition - newPosition;
  if (std::nearbyint(objScale.y) == maxHeight) isMaxHeight = true;
}

void DragStretch1::FixedUpdate() {
  const float dt = world().time.fixedDeltaTime;
  if (isStretchBack) {
    const float t = std::clamp(dt / 1.5f, 0.f, 1.f);
    if (sprite) sprite->size = Lerp2(sprite->size, objInitialScale, t);
    object().SetPosition(eng::Vec3::Lerp(object().position(), topInitialPosition, t));
    if (objScale.y == objInitialScale.y) isStretchBack = false;
    return;
  }
  if (positionDifference.y == newPositionDifference.y || !(dragCurrentPosition.y > dragStartPosition.y)) return;
  if (objScale.y < maxHeight) {
    const eng::Vec3 here = object().position();
    const float t = std::clamp(movementSpeed * dt, 0.f, 1.f);
    object().SetPosition(eng::Vec3::Lerp(here, {here.x, dragCurrentPosition.y, here.z}, t));
    eng::log::Message("Creature " + std::to_string(id) + "height is " + std::to_string(objScale.y));
  }
  newPositionDifference.y = positionDifference.y;
}

void DragStretch1::DragEnd(int dragId) {
  if (dragId != id) return;
  isStretchBack = true;
  positionDifference.y = 0;
}

}  // namespace beehive
