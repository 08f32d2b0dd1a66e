#pragma once
// Copies the state of the beehive shaft toggle switch into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class BeehiveShaftToggleSwitchSaveLoadManager : public Singleton<BeehiveShaftToggleSwitchSaveLoadManager> {
  ENG_BEHAVIOUR(BeehiveShaftToggleSwitchSaveLoadManager)
 public:
  BeehiveShaftToggleSwitchData record;

  void Save(BeehiveShaftToggleSwitchData& data) const;
  eng::Task<> Load(BeehiveShaftToggleSwitchData data);
};

}  // namespace beehive
