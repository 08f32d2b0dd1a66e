#pragma once
// Starts a SceneLoad change (next or previous scene) when the hero walks into its trigger area.
#include "engine/core/registry.h"

namespace beehive {

class SceneLoad;

class SceneTransitionTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(SceneTransitionTrigger)
 public:
  static constexpr const char* kHeroLayer = "Hero";

  eng::Ref<SceneLoad> sceneLoad;
  bool isNextScene = true;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  // What an entering body on the hero's layer does.
  void Transition();
};

}  // namespace beehive
