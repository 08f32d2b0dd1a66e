#pragma once
// Streams scenes in and out beside the current one when the hero walks into its trigger area.
#include <vector>

#include "engine/core/registry.h"
#include "game/core/scene_field.h"

namespace beehive {

class SceneLoadTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(SceneLoadTrigger)
 public:
  std::vector<SceneField> scenesToLoad;
  std::vector<SceneField> scenesToUnload;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("scenesToLoad", &SceneLoadTrigger::scenesToLoad);
    t.Add("scenesToUnload", &SceneLoadTrigger::scenesToUnload);
  }

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  // What a hero entering the area does; nothing waits for the loads and unloads.
  void StreamScenes();
};

}  // namespace beehive
