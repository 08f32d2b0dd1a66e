#pragma once
// Turns taps on the Companion map into commands for the companion bee: a tap on the bee takes it off
// the hero under the player's control, a tap on open air ("Fly") flies it there, a tap on a companion
// slot sends it into that slot. Holds whether the bee is under the player's control, and the name of
// the companion that fly commands move (kept in the companion's save record).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/registry.h"
#include "engine/input/input_action.h"
#include "engine/physics/physics_types.h"
#include "game/companion/companion_bee_controller.h"
#include "game/companion/companion_manager.h"
#include "game/core/singleton.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/player_input.h"
#include "game/input/raycast_sensor_2d.h"

namespace eng {
class InputActionMap;
}  // namespace eng

namespace beehive {

class CompanionInputManager : public Singleton<CompanionInputManager> {
  ENG_BEHAVIOUR(CompanionInputManager)
 public:
  std::shared_ptr<PlayerInput> playerInput;
  eng::InputAction* companionTouchPress = nullptr;
  eng::InputAction* companionTouchPosition = nullptr;

  bool isCompanionActionsAllowed = false;
  eng::Ref<HeroStateManager> heroStateManager;
  eng::Ref<CompanionManager> companionManager;
  eng::Ref<CompanionBeeController> companionBee;

  float tapTimeout = 0.3f;
  int tapCount = 0;
  float tapTimer = 0;
  bool tapInProgress = false;
  std::optional<RaycastSensor2D> raycastSensor;
  eng::Vec3 screenPosition;
  eng::Vec3 worldPosition;

  // The scene-object name of the companion that fly commands move.
  static inline std::string activeCompanionName;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("isCompanionActionsAllowed", &CompanionInputManager::isCompanionActionsAllowed);
    t.Add("heroStateManager", &CompanionInputManager::heroStateManager);
    t.Add("companionManager", &CompanionInputManager::companionManager);
    t.Add("companionBee", &CompanionInputManager::companionBee);
    t.Add("tapTimeout", &CompanionInputManager::tapTimeout);
    t.Add("tapCount", &CompanionInputManager::tapCount);
    t.Add("tapTimer", &CompanionInputManager::tapTimer);
    t.Add("tapInProgress", &CompanionInputManager::tapInProgress);
    t.Add("screenPosition", &CompanionInputManager::screenPosition);
    t.Add("worldPosition", &CompanionInputManager::worldPosition);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Hands control back to the hero.
  void SwitchToHero();
  void ActionMapChange(eng::InputActionMap* map, const std::string& clickedTag);
  void ResetTap();

  // The level's companion (found on first use: the level creates it after this manager starts);
  // false when the level has none.
  bool FindCompanion();

 private:
  void TouchPerformed(const eng::CallbackContext& context);
  bool InteractionAllowed();
  void EvaluateTaps();
  void SingleTap(const eng::RaycastHit2D& hit, eng::Vec3 position);
  bool Parked() const { return companionManager && companionManager->isCompanionStatic; }
  HeroStateManager* Hero();
  bool ActionsAlive() const { return playerInput && !playerInput->IsDisposed(); }

  bool warnedNoUi_ = false;
};

}  // namespace beehive
