#pragma once
// The current scene's catalogue entry: names the scene in the game save and continues in it on load.
#include <string>

#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/flow/scene_data_so.h"

namespace beehive {

struct SceneSaveData;

class SceneData : public eng::Behaviour {
  ENG_BEHAVIOUR(SceneData)
 public:
  SceneDataSO Data;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("Data", &SceneData::Data); }

  void Start() override;

  void Save(SceneSaveData& data) const;
  eng::Task<> LoadAsync(std::string SceneID);
  void Load(const std::string& SceneID);
  // Completes at the engine's next scene-loaded notification. Not tied to this behaviour: the scene
  // change it waits for usually destroys it.
  eng::Task<> WaitForSceneToBeFullyLoaded();
};

}  // namespace beehive
