/*
 * Reacts to a collider tagged "Hero" by requesting additive loads first and unloads second. Both
 * are asynchronous and their operations are not kept, so nothing here knows when they finish.
 */
#include "game/core/flow/scene_load_trigger.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"

namespace beehive {

ENG_REGISTER(SceneLoadTrigger)

void SceneLoadTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (other && other->object().CompareTag("Hero")) StreamScenes();
}

void SceneLoadTrigger::StreamScenes() {
  eng::World& w = world();
  // Unset entries and scenes the world already finds by name are passed over, so walking in again
  // does not load a second copy.
  for (const SceneField& scene : scenesToLoad)
    if (scene.IsSet() && !w.GetSceneByName(scene)) w.LoadSceneAsync(scene, eng::LoadSceneMode::Additive);
  for (const SceneField& scene : scenesToUnload)
    for (eng::Scene* loaded : w.LoadedScenes())
      if (loaded->name == scene.sceneName) w.UnloadSceneAsync(loaded->name);
}

}  // namespace beehive
