#include "game/persistence/vezuviza_save_load_manager.h"

#include "engine/tasks/awaitables.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(VezuvizaSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<VezuvizaSaveLoadManager, VezuvizaData>();
}  // namespace

void VezuvizaSaveLoadManager::Save(VezuvizaData& data) const { data = record; }

eng::Task<> VezuvizaSaveLoadManager::Load(VezuvizaData data) {
  KeepInsideLevel(SaveType::BeehiveShaftConveyorLvl, "VezuvizaData.vezuvizaPosition", data.vezuvizaPosition, record.vezuvizaPosition);
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
