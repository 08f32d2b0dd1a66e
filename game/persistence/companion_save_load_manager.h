#pragma once
// Copies the companion's state (its manager's flags, the name of the companion the player flies, its
// world position) into its save record, and plays a loaded record back through the event hub, where
// the companion's manager applies it. Without a companion manager it keeps the record it last had.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/companion/companion_manager.h"
#include "game/core/singleton.h"
#include "game/persistence/companion_data.h"

namespace beehive {

class CompanionSaveLoadManager : public Singleton<CompanionSaveLoadManager> {
  ENG_BEHAVIOUR(CompanionSaveLoadManager)
 public:
  eng::Ref<CompanionManager> companionManager;
  // The last record saved or loaded.
  CompanionData record;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("companionManager", &CompanionSaveLoadManager::companionManager);
  }

  void Save(CompanionData& data);
  eng::Task<> Load(CompanionData data);
};

}  // namespace beehive
