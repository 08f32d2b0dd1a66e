#pragma once
// Copies the state of the beehive escalator into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class BeehiveEscalatorSaveLoadManager : public Singleton<BeehiveEscalatorSaveLoadManager> {
  ENG_BEHAVIOUR(BeehiveEscalatorSaveLoadManager)
 public:
  BeehiveEscalatorData record;

  void Save(BeehiveEscalatorData& data) const;
  eng::Task<> Load(BeehiveEscalatorData data);
};

}  // namespace beehive
