#pragma once
// The shaft's toggle switch in the save record: whether its activator is plugged, whether it has been
// flipped and whether the bee has been let out. A load plugs the activator again and, for a freed bee,
// leaves the switch flipped, its jar gone and the fly area closed. Without a toggle switch wired to
// it, the record is kept as it was saved.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"

namespace beehive {

class BeehiveShaftToggleSwitchSaveLoadManager : public Singleton<BeehiveShaftToggleSwitchSaveLoadManager> {
  ENG_BEHAVIOUR(BeehiveShaftToggleSwitchSaveLoadManager)
 public:
  eng::Ref<eng::Object> toggleSwitchController;  // the object carrying the ToggleSwitchController
  BeehiveShaftToggleSwitchData record;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Save(BeehiveShaftToggleSwitchData& data);
  eng::Task<> Load(BeehiveShaftToggleSwitchData data);
};

}  // namespace beehive
