/*
 * Makes this marker the game manager's current scene data, stores its unique name in the save, and
 * turns such an id back into a scene load. Both load calls look the loader up through the game
 * manager when called. The wait at the end starts no load itself.
 */
#include "game/core/scene_data.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "game/core/scene_loader.h"
#include "game/persistence/scene_save_data.h"

namespace beehive {

ENG_REGISTER(SceneData)

void SceneData::Start() {
  if (GameManager* gm = GameManager::instance()) gm->sceneData = this;
}

void SceneData::Save(SceneSaveData& data) const { data.SceneID = Data.UniqueName; }

namespace {
SceneLoader* Loader(const char* who) {
  GameManager* gm = GameManager::instance();
  SceneLoader* loader = gm ? gm->sceneLoader.get() : nullptr;
  if (!loader) eng::log::Error(std::string(who) + ": no GameManager with a SceneLoader");
  return loader;
}
}  // namespace

// SceneID is taken by value so the coroutine keeps its own copy while it is suspended. Without a
// loader the task ends with only the error logged.
eng::Task<> SceneData::LoadAsync(std::string SceneID) {
  eng::log::Message("Loading data.SceneID: " + SceneID);
  if (SceneLoader* loader = Loader("SceneData.LoadAsync")) co_await loader->LoadSceneByIndexAsync(SceneID);
}

void SceneData::Load(const std::string& SceneID) {
  if (SceneLoader* loader = Loader("SceneData.Load")) loader->LoadSceneByIndex(SceneID);
}

eng::Task<> SceneData::WaitForSceneToBeFullyLoaded() {
  struct Wait {
    eng::TaskSource<> done;
    eng::Connection listener;
  };
  // Shared with the listener because this function returns before the event comes. The next
  // sceneLoaded ends the wait, whichever scene it reports; a load that finished before the call
  // does not count.
  auto wait = std::make_shared<Wait>();
  eng::World* w = &world();
  wait->listener = w->sceneLoaded.Subscribe([wait, w](eng::Scene&, eng::LoadSceneMode) {
    w->sceneLoaded.Unsubscribe(wait->listener);
    wait->done.SetResult();
  });
  return wait->done.GetTask();
}

}  // namespace beehive
