#pragma once
// The honey conveyor's save record: the cog's id, whether its resting place on the ground still shows,
// whether it sits in its slot and whether the belt runs. A load puts the cog back in its slot and
// presses the switch once, so the belt comes back running or stopped as saved. Without a conveyor
// wired to it, the record is kept as it was saved.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class ConveyorController;

class BeehiveConveyorSavLoadManager : public Singleton<BeehiveConveyorSavLoadManager> {
  ENG_BEHAVIOUR(BeehiveConveyorSavLoadManager)
 public:
  eng::Ref<ConveyorController> conveyorController;
  BeehiveConveyorData record;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Save(BeehiveConveyorData& data);
  eng::Task<> Load(BeehiveConveyorData data);
};

}  // namespace beehive
