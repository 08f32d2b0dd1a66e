#pragma once
// A menu button that loads a scene directly (no fade, no loader): a level of the level select, or the
// current scene again.
#include <string>

#include "engine/core/registry.h"

namespace beehive {

class MenuElements : public eng::Behaviour {
  ENG_BEHAVIOUR(MenuElements)
 public:
  std::string sceneToLoad;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void RestartGame();
  void LoadScene(const std::string& name);
  void LoadScene() { LoadScene(sceneToLoad); }
};

}  // namespace beehive
