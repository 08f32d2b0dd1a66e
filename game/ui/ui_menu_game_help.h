#pragma once
// The help page: while it is open, touches do not reach the game.
#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace beehive {

class UIMenuGameHelp : public eng::Behaviour {
  ENG_BEHAVIOUR(UIMenuGameHelp)
 public:
  eng::Ref<eng::Object> gameHelpContainer;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void ShowGameHelp();
  void HideGameHelp();
};

}  // namespace beehive
