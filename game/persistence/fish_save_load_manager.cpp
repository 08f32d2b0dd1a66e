/*
 * Saves and restores the fish that shares this behaviour's object. The presence of a
 * FishController decides whether anything live is read or written. Load checks the position first,
 * then stores the record, applies it and waits one frame.
 */
#include "game/persistence/fish_save_load_manager.h"

#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tasks/awaitables.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"
#include "game/puzzles/fish_controller.h"

namespace beehive {

ENG_REGISTER(FishSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<FishSaveLoadManager, FishData>();
}  // namespace

void FishSaveLoadManager::Save(FishData& data) {
  if (object().GetBehaviour<FishController>()) {
    // The solved flag is static on FishController, so it is shared, not stored per fish.
    record.isFishPuzzleSolved = FishController::isFishPuzzleSolved;
    record.fishPosition = object().position();
    if (const auto* rb = object().GetBehaviour<eng::Rigidbody2D>()) record.fishMass = rb->mass;
  }
  data = record;
}

eng::Task<> FishSaveLoadManager::Load(FishData data) {
  const bool live = object().GetBehaviour<FishController>() != nullptr;
  // Must run before record is replaced, since the old record supplies the fallback when there is
  // no controller here.
  KeepInsideLevel(SaveType::BeehiveShaftConveyorLvl, "FishData.fishPosition", data.fishPosition,
                  live ? object().position() : record.fishPosition);
  record = data;
  if (live) {
    FishController::isFishPuzzleSolved = data.isFishPuzzleSolved;
    // Moving the transform moves the body on it too.
    object().SetPosition(data.fishPosition);
    if (auto* rb = object().GetBehaviour<eng::Rigidbody2D>()) rb->SetMass(data.fishMass);
  }
  co_await eng::NextFrame();
}

}  // namespace beehive
