#pragma once
// A plain helper for authored controls: starts a scene change by name and lets it run.
#include "game/core/scene_field.h"

namespace eng {
class World;
}

namespace beehive {

class NextSceneLoader {
 public:
  explicit NextSceneLoader(eng::World& world) : world_(world) {}
  void LoadNextScene(const SceneField& sceneToLoad);

 private:
  eng::World& world_;
};

}  // namespace beehive
