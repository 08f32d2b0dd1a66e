#pragma once
// The touch router: on every press, casts the ray through the finger and reports the tag of every
// collider under it on the event hub.
#include <memory>
#include <optional>

#include "engine/core/registry.h"
#include "engine/input/input_action.h"
#include "engine/physics/physics_types.h"
#include "game/input/player_input.h"
#include "game/input/raycast_sensor_2d.h"

namespace beehive {

class PlayerInputManager : public eng::Behaviour {
  ENG_BEHAVIOUR(PlayerInputManager)
 public:
  // The last router created.
  static PlayerInputManager* instance() { return instance_.get(); }

  std::shared_ptr<PlayerInput> playerInput;
  eng::InputAction* inputCheckTouchPress = nullptr;
  eng::InputAction* inputCheckTouchPosition = nullptr;
  std::optional<RaycastSensor2D> raycastSensor;
  eng::Vec3 screenPosition;
  eng::Vec3 worldPosition;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("screenPosition", &PlayerInputManager::screenPosition);
    t.Add("worldPosition", &PlayerInputManager::worldPosition);
  }

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void InputCheckStarted(const eng::CallbackContext& context);
  void EnvokeTouchEvent(const eng::RaycastHit2D& hit, eng::Vec3 position);
  eng::Vec2 GetTouchPosition() const;
  void SetupRaycast();

 private:
  bool ActionsAlive() const { return playerInput && !playerInput->IsDisposed(); }
  static inline eng::Ref<PlayerInputManager> instance_;
};

}  // namespace beehive
