/*
 * Passes sceneToLoad to a NextSceneLoader built on the stack for each call.
 */
#include "game/core/load_scene_behaviour.h"

#include "game/core/next_scene_loader.h"

namespace beehive {

ENG_REGISTER(LoadSceneBehaviour)

void LoadSceneBehaviour::LoadScene() {
  NextSceneLoader loader(world());
  loader.LoadNextScene(sceneToLoad);
}

}  // namespace beehive
