#pragma once
// The in-game settings menu: opens after a short delay with its panel animation, hides the heads-up
// display while open, and pages between the preferences and their sub-pages.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Object;
}

namespace beehive {

class GameSettings;

class UIMenuSettings : public eng::Behaviour {
  ENG_BEHAVIOUR(UIMenuSettings)
 public:
  eng::Ref<eng::Object> menu;  // carries a UITweener
  eng::Ref<eng::Object> btnClose;
  eng::Ref<eng::Object> btnBack;
  eng::Ref<eng::Object> preferences;  // carries a UITweener
  eng::Ref<GameSettings> gameSettings;
  eng::Ref<eng::Object> panelToHide;
  float panelHideDelay = 1.0f;
  eng::Ref<eng::Object> _activeMenu;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void ShowMenu();
  void HideMenu();
  void SelectMenu();
  void GetActiveMenu(eng::Object* subPage);
  void GoBack();

 private:
  eng::Sequence Open();
  eng::Sequence Close();
  eng::SequenceHandle sequence_;
};

}  // namespace beehive
