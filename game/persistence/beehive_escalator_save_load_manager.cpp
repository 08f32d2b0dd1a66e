#include "game/persistence/beehive_escalator_save_load_manager.h"

#include "engine/tasks/awaitables.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(BeehiveEscalatorSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<BeehiveEscalatorSaveLoadManager, BeehiveEscalatorData>();
}  // namespace

void BeehiveEscalatorSaveLoadManager::Save(BeehiveEscalatorData& data) const { data = record; }

eng::Task<> BeehiveEscalatorSaveLoadManager::Load(BeehiveEscalatorData data) {
  KeepInsideLevel(SaveType::BeehiveShaftConveyorLvl, "BeehiveEscalatorData.escalatorPlatformPosition", data.escalatorPlatformPosition, record.escalatorPlatformPosition);
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
