#pragma once
// Copies the state of the companion's state into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/companion_data.h"

namespace beehive {

class CompanionSaveLoadManager : public Singleton<CompanionSaveLoadManager> {
  ENG_BEHAVIOUR(CompanionSaveLoadManager)
 public:
  CompanionData record;

  void Save(CompanionData& data) const;
  eng::Task<> Load(CompanionData data);
};

}  // namespace beehive
