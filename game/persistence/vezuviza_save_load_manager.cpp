/*
 * Saves the object's world position and puts it back on load, after a check against the level's
 * bounds.
 */
#include "game/persistence/vezuviza_save_load_manager.h"

#include "engine/core/object.h"
#include "engine/tasks/awaitables.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(VezuvizaSaveLoadManager)

namespace {
// The call runs during static initialisation; the constant exists only to trigger it.
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<VezuvizaSaveLoadManager, VezuvizaData>();
}  // namespace

void VezuvizaSaveLoadManager::Save(VezuvizaData& data) const { data.vezuvizaPosition = object().position(); }

eng::Task<> VezuvizaSaveLoadManager::Load(VezuvizaData data) {
  // Must come before SetPosition. The record is the coroutine's own copy, so a correction here
  // does not reach the caller's.
  KeepInsideLevel(SaveType::BeehiveShaftConveyorLvl, "VezuvizaData.vezuvizaPosition", data.vezuvizaPosition,
                  object().position());
  // Moving the transform moves a body on it too.
  object().SetPosition(data.vezuvizaPosition);
  co_await eng::NextFrame();
}

}  // namespace beehive
