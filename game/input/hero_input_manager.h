#pragma once
// Turns presses on the Hero map into hero commands: counts them over tapTimeout into single and double
// taps, looks at what lies under the pointer when the window closes, and walks, jumps or refuses.
#include <memory>
#include <optional>

#include "engine/core/registry.h"
#include "engine/input/input_action.h"
#include "engine/physics/physics_types.h"
#include "game/core/singleton.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_refusal_rules.h"
#include "game/input/player_input.h"
#include "game/input/raycast_sensor_2d.h"

namespace beehive {

class HeroInputManager : public Singleton<HeroInputManager> {
  ENG_BEHAVIOUR(HeroInputManager)
 public:
  std::shared_ptr<PlayerInput> playerInput;
  eng::InputAction* heroTouchPress = nullptr;
  eng::InputAction* heroTouchPosition = nullptr;
  eng::Ref<HeroStateManager> heroStateManager;

  bool isHeroActionsAllowed = true;
  float tapTimeout = 0.3f;
  int tapCount = 0;
  float tapTimer = 0;
  bool tapInProgress = false;
  std::optional<RaycastSensor2D> raycastSensor;
  eng::Vec3 screenPosition;
  eng::Vec3 worldPosition;
  // Shown where a counted press lands, at once, so the player sees the tap was taken; the walk or jump
  // follows when the tap window closes (editor; unset shows nothing).
  eng::TemplateRef tapMarker;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("heroStateManager", &HeroInputManager::heroStateManager);
    t.Add("isHeroActionsAllowed", &HeroInputManager::isHeroActionsAllowed);
    t.Add("tapTimeout", &HeroInputManager::tapTimeout);
    t.Add("tapCount", &HeroInputManager::tapCount);
    t.Add("tapTimer", &HeroInputManager::tapTimer);
    t.Add("tapInProgress", &HeroInputManager::tapInProgress);
    t.Add("screenPosition", &HeroInputManager::screenPosition);
    t.Add("worldPosition", &HeroInputManager::worldPosition);
    t.Add("tapMarker", &HeroInputManager::tapMarker);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void SetNopeState(eng::Object* nopeReason);
  void ResetTap();

 private:
  void TouchPerformed(const eng::CallbackContext& context);
  bool InteractionAllowed();
  void EvaluateTaps();
  // The finger is on a control the interactives input works (a switch, a button, a wheel): that tap is
  // the control's, not a walk or jump to the ground behind it.
  bool TapWorksAControl() const;
  void SingleTap(const eng::RaycastHit2D& hit, eng::Vec3 position);
  void DoubleTap(const eng::RaycastHit2D& hit, eng::Vec3 position);
  void CallCompanionBack();
  void SendJump(const eng::Object* platformParent, eng::Vec3 position);
  void Refuse(HeroThought thought);
  bool OnPlatformLayer(const eng::Object* o) const;
  void ShowTapMarker();
  // Finds the hero on first use; warn is false while the level may still be creating it.
  HeroStateManager* Hero(bool warn = true);
  bool ActionsAlive() const { return playerInput && !playerInput->IsDisposed(); }

  bool warnedNoUi_ = false, warnedNoHero_ = false;
};

}  // namespace beehive
