/*
 * Reads the touch position from the player's input actions and converts it to a world point,
 * giving up at the first missing piece.
 */
#include "game/mechanisms/interactives_touch.h"

#include "engine/input/input_action.h"
#include "game/input/input_manager.h"
#include "game/input/raycast_sensor_2d.h"

namespace beehive {

// When this returns false, point still holds the caller's old value, so test the result before
// using it.
bool InteractivesTouchWorldPoint(eng::Vec3& point, const eng::Camera* camera) {
  if (!InputManager::playerInput) return false;
  const eng::InputAction& position = InputManager::playerInput->Interactives().InteractivesTouchPosition();
  if (!position.enabled()) return false;
  if (!camera) camera = InputCamera();
  if (!camera) return false;
  const eng::Vec2 screen = position.ReadValue<eng::Vec2>();
  point = ScreenToWorld(camera, {screen.x, screen.y, 0});
  return true;
}

}  // namespace beehive
