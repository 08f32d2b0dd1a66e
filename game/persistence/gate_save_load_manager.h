#pragma once
// Copies the state of the beehive gate puzzle (the level scene manager's solved flag) into its save
// record, and hands a loaded one to the gate mechanics through the hub.
#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_beginning_data.h"

namespace beehive {

class GateSaveLoadManager : public Singleton<GateSaveLoadManager> {
  ENG_BEHAVIOUR(GateSaveLoadManager)
 public:
  void Save(BeehiveGatePuzzleData& data) const;
  void Load(const BeehiveGatePuzzleData& data);
};

}  // namespace beehive
