/*
 * Reports what a press lands on: each press start on the InputCheck map casts a ray through the
 * touched screen point and sends the tags of the objects hit as game events. The wrapper is shared
 * with InputManager, which must have created it before Awake runs here.
 */
#include "game/input/player_input_manager.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"
#include "game/input/input_manager.h"

namespace beehive {

ENG_REGISTER(PlayerInputManager)

void PlayerInputManager::Awake() {
  instance_ = this;
  playerInput = InputManager::playerInput;
  if (!ActionsAlive()) {
    eng::log::Error(object().name + ": PlayerInputManager.playerInput: no InputManager created before it");
    // Leaves no wrapper behind, so Start neither enables nor subscribes to anything.
    playerInput.reset();
    return;
  }
  inputCheckTouchPress = &playerInput->InputCheck().InputCheckTouchPress();
  inputCheckTouchPosition = &playerInput->InputCheck().InputCheckTouchPosition();
}

void PlayerInputManager::Start() {
  raycastSensor.emplace(100.f, -1);
  if (!ActionsAlive()) return;
  inputCheckTouchPress->Enable();
  inputCheckTouchPress->started.Subscribe(this, &PlayerInputManager::InputCheckStarted);  // until disabled
}

void PlayerInputManager::OnDisable() {
  // The actions went with the asset when the input manager was destroyed first.
  if (!ActionsAlive()) return;
  inputCheckTouchPress->Disable();
}

eng::Vec2 PlayerInputManager::GetTouchPosition() const {
  // Gives the zero vector while no action is bound, as when Awake found no wrapper.
  return inputCheckTouchPosition ? inputCheckTouchPosition->ReadValue<eng::Vec2>() : eng::Vec2{};
}

void PlayerInputManager::SetupRaycast() {
  // Each press gets a new sensor, so nothing from an earlier cast carries over.
  raycastSensor.emplace(100.f, -1);
  eng::Vec2 p = GetTouchPosition();
  screenPosition = {p.x, p.y, 0};
  worldPosition = ScreenToWorld(InputCamera(), screenPosition);
}

void PlayerInputManager::InputCheckStarted(const eng::CallbackContext&) {
  SetupRaycast();
  eng::Camera* camera = InputCamera();
  // Without a camera the press is dropped with a warning and no event is sent.
  if (!camera) {
    eng::log::Warning(object().name + ": PlayerInputManager: no main camera to cast the touch through");
    return;
  }
  raycastSensor->CastFromScreenPosition(screenPosition, *camera);
  raycastSensor->ProcessAllHits([this](const eng::RaycastHit2D& h, eng::Vec3 p) { EnvokeTouchEvent(h, p); },
                                worldPosition);
}

void PlayerInputManager::EnvokeTouchEvent(const eng::RaycastHit2D& hit, eng::Vec3) {
  const std::string tag = hit.collider->object().tag;
  // The event carries a pointer to a local string that dies when this method returns; a listener
  // that needs the tag later must copy it.
  GameEvents::current()->ClickedObjectTagChange(&tag);
  eng::log::Trace("tag inside player input manager: " + tag);
}

}  // namespace beehive
