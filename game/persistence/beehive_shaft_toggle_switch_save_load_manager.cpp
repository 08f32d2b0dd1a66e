/*
 * Saves and restores the toggle switch through links to the controller's live flags and objects.
 * Both directions get these links from ToggleSwitchSaveLinks::Of, and when it yields nothing only
 * the record is touched. Load writes the flags and replays their visible effects, first for the
 * activator, then for the released bee.
 */
#include "game/persistence/beehive_shaft_toggle_switch_save_load_manager.h"

#include "engine/animation/animator.h"
#include "engine/tasks/awaitables.h"
#include "game/core/game_events.h"
#include "game/persistence/save_part.h"
#include "game/persistence/saved_toggle_switch.h"

namespace beehive {

ENG_REGISTER(BeehiveShaftToggleSwitchSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<BeehiveShaftToggleSwitchSaveLoadManager, BeehiveShaftToggleSwitchData>();
}  // namespace

void BeehiveShaftToggleSwitchSaveLoadManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("toggleSwitchController", &BeehiveShaftToggleSwitchSaveLoadManager::toggleSwitchController);
}

void BeehiveShaftToggleSwitchSaveLoadManager::Save(BeehiveShaftToggleSwitchData& data) {
  if (const auto toggle = ToggleSwitchSaveLinks::Of(toggleSwitchController.get())) {
    // The links point at the controller's own flags, so Save reads the live values through them.
    record.isActivatorEnabled = *toggle->isActivatorEnabled;
    record.isSwitchToggled = *toggle->isSwitchToggled;
    record.isBeeReleased = *toggle->isBeeReleased;
  }
  data = record;
}

eng::Task<> BeehiveShaftToggleSwitchSaveLoadManager::Load(BeehiveShaftToggleSwitchData data) {
  record = data;
  if (const auto toggle = ToggleSwitchSaveLinks::Of(toggleSwitchController.get())) {
    *toggle->isActivatorEnabled = data.isActivatorEnabled;
    // Only a true flag has effects here: false is written to the controller, but no activator is
    // hidden and no event is sent.
    if (data.isActivatorEnabled) {
      if (toggle->switchActivator) toggle->switchActivator->SetActive(true);
      if (toggle->switchActivatorId) GameEvents::current()->SwitchActivatorPlaced(*toggle->switchActivatorId);
    }
    *toggle->isSwitchToggled = data.isSwitchToggled;
    *toggle->isBeeReleased = data.isBeeReleased;
    // The animation and the hidden objects depend on isBeeReleased, not on isSwitchToggled: with
    // toggled true and released false, this block is skipped.
    if (data.isBeeReleased) {
      if (toggle->shouldExplode) *toggle->shouldExplode = false;
      if (toggle->toggleSwitch)
        if (auto* animator = toggle->toggleSwitch->GetBehaviourInChildren<eng::Animator>(true))
          animator->SetBool("ToggleOn", true);
      if (toggle->objectToExplode) toggle->objectToExplode->SetActive(false);
      if (toggle->flyCollider) toggle->flyCollider->SetActive(false);
    }
  }
  co_await eng::NextFrame();
}

}  // namespace beehive
