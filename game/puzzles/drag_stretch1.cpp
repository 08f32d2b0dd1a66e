/*
 * Moves this object toward the finger's height during a drag and, after the release, toward the
 * place it had in Start. Drag state and the sprite's easing come from StretchDragBase; FixedUpdate
 * here adds the object's own movement.
 */
#include "game/puzzles/drag_stretch1.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"

namespace beehive {

ENG_REGISTER(DragStretch1)

void DragStretch1::Start() {
  BeginListening();
  if (creatureMiddle) sprite = creatureMiddle->GetBehaviour<eng::SpriteRenderer>();
  if (sprite) objScale = objInitialScale = sprite->size;
  topInitialPosition = object().position();
}

void DragStretch1::OnDragStart() { eng::log::Message("Drag started"); }

void DragStretch1::FixedUpdate() {
  const float dt = world().time.fixedDeltaTime;
  if (isStretchBack) {
    const float t = std::clamp(dt / 1.5f, 0.f, 1.f);
    EaseBack(t);
    // Uses the same t as EaseBack, so sprite and object cover an equal share of their remaining
    // way in this step.
    object().SetPosition(eng::Vec3::Lerp(object().position(), topInitialPosition, t));
    return;
  }
  if (!FingerMovedUp()) return;
  if (objScale.y < maxHeight) {
    const eng::Vec3 here = object().position();
    const float t = std::clamp(movementSpeed * dt, 0.f, 1.f);
    // Only y follows the finger; with movementSpeed 1 and a 0.02 s step, a gap of 1 shrinks by
    // 0.02.
    object().SetPosition(eng::Vec3::Lerp(here, {here.x, dragCurrentPosition.y, here.z}, t));
    eng::log::Message("Creature " + std::to_string(id) + "height is " + std::to_string(objScale.y));
  }
  newPositionDifference.y = positionDifference.y;
}

}  // namespace beehive
