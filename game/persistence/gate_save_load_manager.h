#pragma once
// Copies the state of the beehive gate puzzle into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_beginning_data.h"

namespace beehive {

class GateSaveLoadManager : public Singleton<GateSaveLoadManager> {
  ENG_BEHAVIOUR(GateSaveLoadManager)
 public:
  BeehiveGatePuzzleData record;

  void Save(BeehiveGatePuzzleData& data) const;
  void Load(const BeehiveGatePuzzleData& data);
};

}  // namespace beehive
