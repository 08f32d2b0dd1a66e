/*
 * Copies the companion's state into a record on save and announces a loaded record as an event.
 * Load does not write to the companion manager itself: it sets the active name directly and leaves
 * the rest to whoever listens to CompanionDataUpdate.
 */
#include "game/persistence/companion_save_load_manager.h"

#include "engine/core/object.h"
#include "engine/tasks/awaitables.h"
#include "game/core/game_events.h"
#include "game/input/companion_input_manager.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(CompanionSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<CompanionSaveLoadManager, CompanionData>();
}  // namespace

void CompanionSaveLoadManager::Save(CompanionData& data) {
  if (CompanionManager* companion = companionManager.get()) {
    record.companionID = companion->companionID;
    record.companionName = CompanionInputManager::activeCompanionName;
    record.isActive = companion->isCompanionActive;
    record.isWithHero = companion->isCompanionWithHero;
    record.isStatic = companion->isCompanionStatic;
    record.currentPosition = companion->object().position();
  }
  data = record;
}

eng::Task<> CompanionSaveLoadManager::Load(CompanionData data) {
  // Read before record is replaced, because the old record supplies the position when no manager
  // is wired.
  const eng::Vec3 current = companionManager ? companionManager->object().position() : record.currentPosition;
  KeepInsideLevel(SaveType::Companion, "CompanionData.currentPosition", data.currentPosition, current);
  record = data;
  // Set before the event, so a listener that reads this static already finds the loaded name.
  CompanionInputManager::activeCompanionName = data.companionName;
  GameEvents::current()->CompanionDataUpdate(data.companionID, data.companionName, data.isActive, data.isWithHero,
                                             data.isStatic, data.currentPosition);
  co_await eng::NextFrame();
}

}  // namespace beehive
