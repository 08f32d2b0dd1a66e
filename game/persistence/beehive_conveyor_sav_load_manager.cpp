/*
 * Carries the conveyor's state to and from its save data. Save refreshes the kept record from the
 * conveyor and hands it out; with no conveyor the record goes out as it stands. Load sets the
 * flags directly and, for a placed activator, replays the game events of placing and pressing.
 */
#include "game/persistence/beehive_conveyor_sav_load_manager.h"

#include "engine/tasks/awaitables.h"
#include "game/core/game_events.h"
#include "game/persistence/save_part.h"
#include "game/puzzles/conveyor_controller.h"

namespace beehive {

ENG_REGISTER(BeehiveConveyorSavLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<BeehiveConveyorSavLoadManager, BeehiveConveyorData>();
}  // namespace

void BeehiveConveyorSavLoadManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("conveyorController", &BeehiveConveyorSavLoadManager::conveyorController);
}

void BeehiveConveyorSavLoadManager::Save(BeehiveConveyorData& data) {
  if (ConveyorController* conveyor = conveyorController.get()) {
    // Without a current id the record keeps its earlier one.
    if (const auto id = conveyor->SwitchActivatorId()) record.switchActivatorID = *id;
    // A missing ground, or one under an inactive parent, is saved as inactive.
    record.isSwitchActivatorGroundActive =
        conveyor->switchActivatorGround && conveyor->switchActivatorGround->activeInHierarchy();
    record.isActivatorPlaced = conveyor->isActivatorPlaced;
    record.isConveyorActivated = conveyor->toggleSwitch;
  }
  data = record;
}

eng::Task<> BeehiveConveyorSavLoadManager::Load(BeehiveConveyorData data) {
  record = data;
  if (ConveyorController* conveyor = conveyorController.get()) {
    conveyor->isActivatorPlaced = data.isActivatorPlaced;
    if (data.isActivatorPlaced) {
      // The press below turns the belt over once more, into the saved state.
      conveyor->toggleSwitch = !data.isConveyorActivated;
      GameEvents* hub = GameEvents::current();
      // Sent in the order of play, placing before pressing. For a saved true the flag was just set
      // to false, and the press turns it to true.
      hub->SwitchActivatorPlaced(data.switchActivatorID);
      hub->SwitchBtnClick(data.switchActivatorID);
    } else {
      // No press follows: an inverted flag would make the first real press a silent "off".
      conveyor->toggleSwitch = data.isConveyorActivated;
    }
    // Comes after the events, so the saved visibility wins over a change their listeners may have
    // made.
    if (conveyor->switchActivatorGround) conveyor->switchActivatorGround->SetActive(data.isSwitchActivatorGroundActive);
  }
  co_await eng::NextFrame();
}

}  // namespace beehive
