/*
 * Checks that a scene is set, then hands it to the world as a single-mode asynchronous load,
 * ignoring the returned operation.
 */
#include "game/core/flow/next_scene_loader.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace beehive {

void NextSceneLoader::LoadNextScene(const SceneField& sceneToLoad) {
  if (!sceneToLoad.IsSet()) {
    eng::log::Warning("NextSceneLoader: no scene to load");
    return;
  }
  world_.LoadSceneAsync(sceneToLoad, eng::LoadSceneMode::Single);
}

}  // namespace beehive
