#include "game/persistence/fish_save_load_manager.h"

#include "engine/tasks/awaitables.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(FishSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<FishSaveLoadManager, FishData>();
}  // namespace

void FishSaveLoadManager::Save(FishData& data) const { data = record; }

eng::Task<> FishSaveLoadManager::Load(FishData data) {
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
