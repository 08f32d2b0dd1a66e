#pragma once
// Lives on the fish: copies whether the fish puzzle is solved, the fish's world position and its body's
// mass into the save record, and puts them back from a loaded one. On an object without a
// FishController nothing live is covered and the record is kept as it was saved.
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class FishSaveLoadManager : public Singleton<FishSaveLoadManager> {
  ENG_BEHAVIOUR(FishSaveLoadManager)
 public:
  FishData record;

  void Save(FishData& data);
  eng::Task<> Load(FishData data);
};

}  // namespace beehive
