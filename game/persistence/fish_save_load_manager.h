#pragma once
// Copies the state of the fish into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class FishSaveLoadManager : public Singleton<FishSaveLoadManager> {
  ENG_BEHAVIOUR(FishSaveLoadManager)
 public:
  FishData record;

  void Save(FishData& data) const;
  eng::Task<> Load(FishData data);
};

}  // namespace beehive
