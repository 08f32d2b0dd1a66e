/*
 * Passes the authored scene to a NextSceneLoader made for this one call.
 */
#include "game/core/flow/load_scene_behaviour.h"

#include "game/core/flow/next_scene_loader.h"

namespace beehive {

ENG_REGISTER(LoadSceneBehaviour)

void LoadSceneBehaviour::LoadScene() {
  NextSceneLoader loader(world());
  loader.LoadNextScene(sceneToLoad);
}

}  // namespace beehive
