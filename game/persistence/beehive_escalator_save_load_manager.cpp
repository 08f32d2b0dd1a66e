/*
 * Moves the lever's angle and the platform's position between the live scene objects and a save
 * record. Save refreshes only the wired parts, then hands out the whole record, so an unwired part
 * keeps its last value. Load checks the position first, stores the result in the record, then sets
 * the scene objects and waits one frame.
 */
#include "game/persistence/beehive_escalator_save_load_manager.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/tasks/awaitables.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(BeehiveEscalatorSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<BeehiveEscalatorSaveLoadManager, BeehiveEscalatorData>();
}  // namespace

void BeehiveEscalatorSaveLoadManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("escalatorPlatform", &BeehiveEscalatorSaveLoadManager::escalatorPlatform);
  t.Add("escalatorSwitch", &BeehiveEscalatorSaveLoadManager::escalatorSwitch);
}

float BeehiveEscalatorSaveLoadManager::ZeroTo360(float degrees) {
  // fmod keeps the sign of its input: -450 gives -90, which the next step turns into 270, while
  // 725 gives 5 directly.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // -1e-6 comes out of fmod as 360 - 1e-6, which rounds to 360 in float.
  return a >= 360.0f ? 0.0f : a;
}

void BeehiveEscalatorSaveLoadManager::Save(BeehiveEscalatorData& data) {
  if (escalatorSwitch) record.switchActivatorRotation = ZeroTo360(escalatorSwitch->rotation());
  if (escalatorPlatform) record.escalatorPlatformPosition = escalatorPlatform->position();
  data = record;
}

eng::Task<> BeehiveEscalatorSaveLoadManager::Load(BeehiveEscalatorData data) {
  // Runs before record is overwritten, since an unwired platform falls back on the position still
  // held there.
  KeepInsideLevel(SaveType::BeehiveShaftConveyorLvl, "BeehiveEscalatorData.escalatorPlatformPosition",
                  data.escalatorPlatformPosition,
                  escalatorPlatform ? escalatorPlatform->position() : record.escalatorPlatformPosition);
  record = data;
  // Moving the transforms moves the bodies on them too.
  if (escalatorSwitch) escalatorSwitch->SetRotation(data.switchActivatorRotation);
  if (escalatorPlatform) escalatorPlatform->SetPosition(data.escalatorPlatformPosition);
  co_await eng::NextFrame();
}

}  // namespace beehive
