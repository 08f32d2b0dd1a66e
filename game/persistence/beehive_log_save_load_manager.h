#pragma once
// The sub-level's log raft in its save file: its id, body type, whether it delivered the hero, and
// its place. A loaded record for another id changes nothing; a delivered raft is gone on the next
// visit (it sank once the hero went ashore).
#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_sub_lvl_data.h"
#include "game/persistence/saved_log_platform.h"

namespace beehive {

class BeehiveLogSaveLoadManager : public Singleton<BeehiveLogSaveLoadManager> {
  ENG_BEHAVIOUR(BeehiveLogSaveLoadManager)
 public:
  eng::Ref<SavedLogPlatform> platformController;
  // What a save writes while no raft is wired: the last record saved or loaded.
  BeehiveLogData record;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Save(BeehiveLogData& data);
  void Load(const BeehiveLogData& data);
};

}  // namespace beehive
