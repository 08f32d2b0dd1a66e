/*
 * Carries the log raft's state between the scene and its save record, and registers a check on the
 * body type. Save copies from the raft when one is wired and otherwise writes out the record it
 * already holds. Load stores the record first, then changes the raft only if the ids match.
 */
#include "game/persistence/beehive_log_save_load_manager.h"

#include <string>

#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(BeehiveLogSaveLoadManager)

namespace {

[[maybe_unused]] const bool kSavePart = [] {
  RegisterSaveManager<BeehiveLogSaveLoadManager, BeehiveLogData>();
  // A body type the engine does not have would leave the raft in no state at all.
  SavePart<BeehiveLogData>::check = [](const BeehiveLogData& data) -> std::string {
    // Accepts 0 to 2 inclusive; 3 or -1 falls through to the message.
    if (data.logRBType >= BeehiveLogData::kDynamic && data.logRBType <= BeehiveLogData::kStatic) return {};
    return "logRBType: expected 0 (dynamic), 1 (kinematic) or 2 (static), found " + std::to_string(data.logRBType);
  };
  return true;
}();

}  // namespace

void BeehiveLogSaveLoadManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("platformController", &BeehiveLogSaveLoadManager::platformController);
}

void BeehiveLogSaveLoadManager::Save(BeehiveLogData& data) {
  if (SavedLogPlatform* log = platformController.get()) {
    record.logID = log->LogId();
    if (eng::Rigidbody2D* body = log->LogBody()) record.logRBType = static_cast<int>(body->bodyType);
    record.isHeroArrived = log->HeroArrived();
    record.logPosition = log->object().position();
  }
  data = record;
}

void BeehiveLogSaveLoadManager::Load(const BeehiveLogData& data) {
  record = data;
  SavedLogPlatform* log = platformController.get();
  // The record is already replaced here, so a later save with no raft wired still writes the
  // loaded data.
  if (!log || data.logID != log->LogId()) return;
  eng::Vec3 place = data.logPosition;
  KeepInsideLevel(SaveType::BeehiveSubLvl, "BeehiveLogData.logPosition", place, log->object().position());
  log->PlaceLog(place);
  // The cast expects a value that the check above accepts.
  if (eng::Rigidbody2D* body = log->LogBody()) body->SetBodyType(static_cast<eng::BodyType>(data.logRBType));
  log->SetHeroArrived(data.isHeroArrived);
  if (data.isHeroArrived) log->object().SetActive(false);
}

}  // namespace beehive
