#pragma once
// A popup's own behaviour: its opening sound, an optional full-screen catcher that closes it with a tap
// anywhere, and the close that gives touches back to the game.
#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace beehive {

class InfoPopup : public eng::Behaviour {
  ENG_BEHAVIOUR(InfoPopup)
 public:
  bool isAchievementPopup = false;
  bool closeByTappingOutside = false;
  eng::Ref<eng::Object> closeByTappingOutsideActivator;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void OnEnable() override;
  void PopupClose();
};

}  // namespace beehive
