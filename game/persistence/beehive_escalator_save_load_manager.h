#pragma once
// The shaft's lift and its lever: copies the lever's angle (degrees about z, 0 to 360) and the lift
// platform's world position into the save record and applies a loaded one. A part the scene does not
// wire to it is kept in `record` instead, as it was saved.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class BeehiveEscalatorSaveLoadManager : public Singleton<BeehiveEscalatorSaveLoadManager> {
  ENG_BEHAVIOUR(BeehiveEscalatorSaveLoadManager)
 public:
  eng::Ref<eng::Object> escalatorPlatform;
  eng::Ref<eng::Object> escalatorSwitch;
  BeehiveEscalatorData record;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  // An angle in degrees as 0 <= a < 360.
  static float ZeroTo360(float degrees);

  void Save(BeehiveEscalatorData& data);
  eng::Task<> Load(BeehiveEscalatorData data);
};

}  // namespace beehive
