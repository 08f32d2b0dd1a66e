/*
 * Frees the companion in two steps driven by game events. ActivateSwitch shows the activator piece
 * whose id was placed and sets isActivatorEnabled; ReleaseCompanion then accepts a press of the
 * matching button only with that flag set. The accepted press starts the Release sequence, which
 * does the visible work and ends with the burst. isBeeReleased is static, so it is shared by all
 * instances.
 */
#include "game/mechanisms/toggle_switch_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "game/companion/companion_bee_controller.h"
#include "game/companion/companion_manager.h"
#include "game/companion/find_level_companion.h"
#include "game/core/game_events.h"
#include "game/input/companion_input_manager.h"
#include "game/input/hero_input_links.h"
#include "game/mechanisms/object_explode.h"
#include "game/puzzles/switch_activator_controller.h"
#include "game/ui/in_game_btn.h"

namespace beehive {

ENG_REGISTER(ToggleSwitchController)

namespace {
// The hero input asks whether the bee has been let out of its cage.
[[maybe_unused]] const bool kLinked = [] {
  // Installed during static initialization. The lambda reads the flag at each call, so the hero
  // input gets the current value and not a copy from startup.
  HeroInputLinks::isBeeReleased = [] { return ToggleSwitchController::isBeeReleased; };
  return true;
}();
}  // namespace

void ToggleSwitchController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("switchActivator", &ToggleSwitchController::switchActivator);
  t.Add("toggleSwitch", &ToggleSwitchController::toggleSwitch);
  t.Add("flyCollider", &ToggleSwitchController::flyCollider);
  t.Add("isActivatorEnabled", &ToggleSwitchController::isActivatorEnabled);
  t.Add("isSwitchToggled", &ToggleSwitchController::isSwitchToggled);
}

void ToggleSwitchController::Start() {
  // The static flag outlives the object, so a value left from an earlier level has to be cleared
  // here.
  isBeeReleased = false;
  GameEvents* hub = GameEvents::current();
  hub->onSwitchActivatorPlaced.Subscribe(this, &ToggleSwitchController::ActivateSwitch, eng::Until::Destroyed);
  hub->onSwitchBtnClick.Subscribe(this, &ToggleSwitchController::ReleaseCompanion, eng::Until::Destroyed);
  FindCompanion();
}

void ToggleSwitchController::FindCompanion() {
  // Release calls this again in case the companion was not there at Start; once both references
  // are set the search is skipped.
  if (companionManager && companionBee) return;
  eng::Object* companion = FindLevelCompanion(world());
  if (!companion) return;
  companionManager = companion->GetBehaviour<CompanionManager>();
  companionBee = companion->GetBehaviour<CompanionBeeController>();
}

void ToggleSwitchController::ActivateSwitch(int id) {
  // After the first successful placement further ones are ignored.
  if (!switchActivator || isActivatorEnabled) return;
  const SwitchActivatorController* activator = switchActivator->GetBehaviour<SwitchActivatorController>();
  if (!activator || activator->id != id) return;
  switchActivator->SetActive(true);
  isActivatorEnabled = true;
}

void ToggleSwitchController::ReleaseCompanion(int switchId) {
  if (!toggleSwitch) return;
  const InGameBtn* button = toggleSwitch->GetBehaviour<InGameBtn>();
  if (!button || button->id != switchId) return;
  // A press that comes too early is dropped, not remembered: the button has to be pressed again
  // once the conditions hold.
  if (!isActivatorEnabled || isSwitchToggled || !HeroInputLinks::FishPuzzleSolved()) return;
  if (auto* animator = toggleSwitch->GetBehaviourInChildren<eng::Animator>(true)) animator->SetBool("ToggleOn", true);
  // Once flipped the switch stays flipped: a second press must not call a bee parked elsewhere back.
  isSwitchToggled = true;
  release_.Start(this, Release());
}

eng::Sequence ToggleSwitchController::Release() {
  FindCompanion();
  if (companionManager) {
    // The companion's object is switched on before it is called back to the hero below.
    companionManager->object().SetActive(true);
    companionManager->isCompanionStatic = false;
  }
  if (CompanionInputManager* input = CompanionInputManager::instance()) input->isCompanionActionsAllowed = false;
  if (companionManager) companionManager->ReturnCompanionToHero();
  isBeeReleased = true;
  if (flyCollider) flyCollider->SetActive(false);
  // Everything but the burst is done before this wait, so code that asks during the half second
  // already sees the bee as released. The burst then looks for ObjectExplode on this object, not
  // on toggleSwitch.
  co_await eng::WaitSeconds(kExplodeAfter);
  if (ObjectExplode* explode = object().GetBehaviour<ObjectExplode>()) explode->ExplodeObject();
}

}  // namespace beehive
