/*
 * Turns a body entering the area into a complete scene change on the linked SceneLoad. The body is
 * recognised by its layer, not by its tag.
 */
#include "game/core/flow/scene_transition_trigger.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "game/core/flow/scene_load.h"

namespace beehive {

ENG_REGISTER(SceneTransitionTrigger)

void SceneTransitionTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("sceneLoad", &SceneTransitionTrigger::sceneLoad);
  t.Add("isNextScene", &SceneTransitionTrigger::isNextScene);
}

void SceneTransitionTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  const int heroLayer = world().content().LayerIndex(kHeroLayer);
  // A negative index means the layer name is unknown, and then no body counts as the hero.
  if (heroLayer >= 0 && other->object().layer == heroLayer) Transition();
}

void SceneTransitionTrigger::Transition() {
  if (!sceneLoad) {
    eng::log::Warning("SceneTransitionTrigger on '" + object().Path() + "': sceneLoad is not set");
    return;
  }
  // This call only selects the scene and starts the fade; the LoadSelectedScene call after it
  // starts the load, so the order matters.
  if (isNextScene) sceneLoad->LoadNextScene();
  else sceneLoad->LoadPreviousScene();
  sceneLoad->LoadSelectedScene();
}

}  // namespace beehive
