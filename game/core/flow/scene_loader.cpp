/*
 * Maps catalogue keys to build indices and changes scenes through that map. Awake registers the
 * loader with the game manager and fills the map, so lookups made earlier find nothing. Both load
 * calls replace the current scene and leave it alone when the key is unknown. The asynchronous one
 * also shares its operation with the loader panel and with lastOperation.
 */
#include "game/core/flow/scene_loader.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/core/flow/game_manager.h"
#include "game/ui/loader_panel.h"

namespace beehive {

ENG_REGISTER(SceneLoader)

void SceneLoader::Awake() {
  if (GameManager* gm = GameManager::instance()) gm->sceneLoader = this;
  BuildMap();
}

void SceneLoader::BuildMap() {
  const int scenes = static_cast<int>(world().content().buildList().size());
  for (std::size_t i = 0; i < _sceneDataSOArray.size(); ++i) {
    const SceneDataSO& entry = _sceneDataSOArray[i];
    // The range test only reports; the entry is still entered in the map below.
    if (entry.SceneIndex < 0 || entry.SceneIndex >= scenes)
      eng::log::Error("SceneLoader on '" + object().Path() + "': _sceneDataSOArray[" + std::to_string(i) + "] (" +
                      entry.UniqueName + "): SceneIndex " + std::to_string(entry.SceneIndex) +
                      " is not in the build list");
    // A later entry with the same key replaces an earlier one.
    _sceneIDToIndexMap[entry.UniqueName] = entry.SceneIndex;
  }
}

// A result of -1 can also come from a known key whose entry kept the default SceneIndex.
int SceneLoader::IndexOf(const std::string& sceneID) const {
  auto it = _sceneIDToIndexMap.find(sceneID);
  return it == _sceneIDToIndexMap.end() ? -1 : it->second;
}

bool SceneLoader::IsPlayable(const std::string& sceneID) const {
  // Searched from the back to agree with BuildMap, where later entries win. If "cave" is listed
  // with index 3 and again with index 5, the map gives 5 and the second entry's Playable is the
  // one returned.
  for (auto it = _sceneDataSOArray.rbegin(); it != _sceneDataSOArray.rend(); ++it)
    if (it->UniqueName == sceneID) return it->Playable;
  return false;
}

void SceneLoader::LoadSceneByIndex(const std::string& sceneID) {
  auto it = _sceneIDToIndexMap.find(sceneID);
  if (it == _sceneIDToIndexMap.end()) {
    eng::log::Message("No Scene found for ID: " + eng::log::Shorten(sceneID));
    return;
  }
  world().LoadScene(it->second, eng::LoadSceneMode::Single);
}

// The key is taken by value because a coroutine's reference parameter could dangle once the
// caller's string is gone.
eng::Task<> SceneLoader::LoadSceneByIndexAsync(std::string sceneID) {
  auto it = _sceneIDToIndexMap.find(sceneID);
  if (it == _sceneIDToIndexMap.end()) {
    eng::log::Error("No Scene found for ID: " + eng::log::Shorten(sceneID));
    co_return;
  }
  auto op = world().LoadSceneAsync(it->second, eng::LoadSceneMode::Single);
  // Activation is held back so that the loop below decides when the new scene may take over.
  op->allowSceneActivation = false;
  lastOperation_ = op;
  LoaderPanel::Track(op);
  const auto& list = world().content().buildList();
  // The index may lie outside the build list, since BuildMap keeps such entries; the name is then
  // left empty instead of reading past the vector.
  const std::string name = it->second >= 0 && it->second < static_cast<int>(list.size())
                               ? list[static_cast<std::size_t>(it->second)]
                               : std::string();
  eng::log::Message("Loaded scene: " + name + "Scene ID: " + eng::log::Shorten(sceneID));
  while (true) {
    // Also ends the wait for an operation that finishes without the loop having seen 0.9.
    if (op->isDone()) co_return;
    if (op->progress() >= 0.9f) {
      // Activation happens on the engine's side; callers that need the new scene wait for its notification.
      op->allowSceneActivation = true;
      co_return;
    }
    // Gives the frame back between checks; at progress 0.5 the loop simply looks again next frame.
    co_await eng::NextFrame();
  }
}

}  // namespace beehive
