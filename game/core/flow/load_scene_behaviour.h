#pragma once
// Changes to one authored scene when a control calls LoadScene.
#include "engine/core/registry.h"
#include "game/core/scene_field.h"

namespace beehive {

class LoadSceneBehaviour : public eng::Behaviour {
  ENG_BEHAVIOUR(LoadSceneBehaviour)
 public:
  SceneField sceneToLoad;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("sceneToLoad", &LoadSceneBehaviour::sceneToLoad); }

  void LoadScene();
};

}  // namespace beehive
