#pragma once
// Copies the state of the beehive conveyor into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class BeehiveConveyorSavLoadManager : public Singleton<BeehiveConveyorSavLoadManager> {
  ENG_BEHAVIOUR(BeehiveConveyorSavLoadManager)
 public:
  BeehiveConveyorData record;

  void Save(BeehiveConveyorData& data) const;
  eng::Task<> Load(BeehiveConveyorData data);
};

}  // namespace beehive
