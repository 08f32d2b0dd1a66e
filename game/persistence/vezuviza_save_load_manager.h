#pragma once
// Lives on Vezuviza: copies its world position into its save record and moves it back to a loaded one
// (a restored point outside the level keeps it where it stands).
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class VezuvizaSaveLoadManager : public Singleton<VezuvizaSaveLoadManager> {
  ENG_BEHAVIOUR(VezuvizaSaveLoadManager)
 public:
  void Save(VezuvizaData& data) const;
  eng::Task<> Load(VezuvizaData data);
};

}  // namespace beehive
