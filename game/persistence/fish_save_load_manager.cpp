#include "game/persistence/fish_save_load_manager.h"

#include "engine/tasks/awaitables.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(FishSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<FishSaveLoadManager, FishData>();
}  // namespace

void FishSaveLoadManager::Save(FishData& data) const { data = record; }

eng::Task<> FishSaveLoadManager::Load(FishData data) {
  KeepInsideLevel(SaveType::BeehiveShaftConveyorLvl, "FishData.fishPosition", data.fishPosition, record.fishPosition);
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
