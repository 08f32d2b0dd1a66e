#include "game/persistence/companion_save_load_manager.h"

#include "engine/tasks/awaitables.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(CompanionSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<CompanionSaveLoadManager, CompanionData>();
}  // namespace

void CompanionSaveLoadManager::Save(CompanionData& data) const { data = record; }

eng::Task<> CompanionSaveLoadManager::Load(CompanionData data) {
  KeepInsideLevel(SaveType::Companion, "CompanionData.currentPosition", data.currentPosition, record.currentPosition);
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
