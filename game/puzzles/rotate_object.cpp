/*
 * Adds rotationSpeed times the frame time to the local angle each frame: 15 over 0.02 seconds
 * turns it 0.3 degrees.
 */
#include "game/puzzles/rotate_object.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace beehive {

ENG_REGISTER(RotateObject)

void RotateObject::Update() {
  rotationVector_ = {0, 0, rotationSpeed * world().time.deltaTime};
  object().SetLocalRotation(object().localRotation() + rotationVector_.z);
}

}  // namespace beehive
