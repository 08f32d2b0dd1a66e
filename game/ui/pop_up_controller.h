#pragma once
// Shows the game's popups (information, confirmation, achievement, chapter) over a dark layer; while
// one is open, touches do not reach the game.
#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace beehive {

class PopUpController : public eng::Behaviour {
  ENG_BEHAVIOUR(PopUpController)
 public:
  eng::Ref<eng::Object> overlay;
  eng::Ref<eng::Object> infoPopUp;
  eng::Ref<eng::Object> confirmationPopUp;
  eng::Ref<eng::Object> achievementPopUp;
  eng::Ref<eng::Object> chapterWaxmoorPopup;
  eng::Ref<eng::Object> _activePopUp;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void DisplayPopUp(eng::Object* popUp);
};

}  // namespace beehive
