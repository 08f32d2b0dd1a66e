#pragma once
// Changes scenes by their catalogue key (the key kept in the game save).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/core/flow/scene_data_so.h"

namespace eng {
class AsyncOperation;
}

namespace beehive {

class SceneLoader : public eng::Behaviour {
  ENG_BEHAVIOUR(SceneLoader)
 public:
  std::vector<SceneDataSO> _sceneDataSOArray;
  std::map<std::string, int> _sceneIDToIndexMap;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("_sceneDataSOArray", &SceneLoader::_sceneDataSOArray);
  }

  void Awake() override;

  void LoadSceneByIndex(const std::string& sceneID);
  eng::Task<> LoadSceneByIndexAsync(std::string sceneID);

  // The build index of a key, or -1.
  int IndexOf(const std::string& sceneID) const;
  // The key names a catalogue entry marked Playable (the last entry with that key decides).
  bool IsPlayable(const std::string& sceneID) const;
  // The load started by the last LoadSceneByIndexAsync (for the loader screen and tests).
  const std::shared_ptr<eng::AsyncOperation>& lastOperation() const { return lastOperation_; }

 private:
  void BuildMap();
  std::shared_ptr<eng::AsyncOperation> lastOperation_;
};

}  // namespace beehive
