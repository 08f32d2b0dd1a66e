#pragma once
// Copies the state of Vezuviza into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class VezuvizaSaveLoadManager : public Singleton<VezuvizaSaveLoadManager> {
  ENG_BEHAVIOUR(VezuvizaSaveLoadManager)
 public:
  VezuvizaData record;

  void Save(VezuvizaData& data) const;
  eng::Task<> Load(VezuvizaData data);
};

}  // namespace beehive
