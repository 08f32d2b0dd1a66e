#include "game/core/flow/scene_data.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/services.h"
#include "game/persistence/save_part.h"
#include "game/persistence/scene_save_data.h"

namespace beehive {

ENG_REGISTER(SceneData)

namespace {

// Completes at the world's next scene-loaded notification.
eng::Task<> NextSceneLoaded(eng::World& world) {
  struct Wait {
    eng::TaskSource<> done;
    eng::Connection listener;
  };
  auto wait = std::make_shared<Wait>();
  eng::World* w = &world;
  wait->listener = w->sceneLoaded.Subscribe([wait, w](eng::Scene&, eng::LoadSceneMode) {
    w->sceneLoaded.Unsubscribe(wait->listener);
    wait->done.SetResult();
  });
  return wait->done.GetTask();
}

// The scene change usually destroys the marker along with its scene, which ends its task.
eng::Task<> ContinueIn(eng::World& world, SceneData& marker, std::string sceneId) {
  co_await AwaitIgnoringCancel(marker.LoadAsync(std::move(sceneId)));
  co_await NextSceneLoaded(world);
}

std::string MissingMarker() { return services::GameManagerPresent() ? "GameManager.sceneData" : "GameManager"; }

// The game file's scene is the current marker's.
[[maybe_unused]] const bool kSavePart = SavePart<SceneSaveData>::Register(
    [](SceneSaveData& data) -> std::string {
      SceneData* marker = services::CurrentSceneData();
      if (!marker) return MissingMarker();
      marker->Save(data);
      return {};
    },
    [](const SceneSaveData& data, eng::Task<>& task) -> std::string {
      SceneData* marker = services::CurrentSceneData();
      if (!marker) return MissingMarker();
      task = ContinueIn(marker->world(), *marker, data.SceneID);
      return {};
    });

// A game file may only name a level or a menu of the catalogue: the start scene, the interface or a
// background would leave play on the covered loader for good. Without a catalogue there is no judging.
[[maybe_unused]] const bool kSaveCheck = [] {
  SavePart<SceneSaveData>::check = [](const SceneSaveData& data) -> std::string {
    SceneLoader* loader = services::CurrentSceneLoader();
    if (!loader || loader->IsPlayable(data.SceneID)) return {};
    return "SceneID: \"" + data.SceneID + "\" is not a level or menu of the scene catalogue";
  };
  return true;
}();

}  // namespace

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

eng::Task<> SceneData::LoadAsync(std::string SceneID) {
  eng::log::Message("Loading data.SceneID: " + SceneID);
  if (SceneLoader* loader = Loader("SceneData.LoadAsync")) co_await loader->LoadSceneByIndexAsync(SceneID);
}

void SceneData::Load(const std::string& SceneID) {
  if (SceneLoader* loader = Loader("SceneData.Load")) loader->LoadSceneByIndex(SceneID);
}

eng::Task<> SceneData::WaitForSceneToBeFullyLoaded() { return NextSceneLoaded(world()); }

}  // namespace beehive
