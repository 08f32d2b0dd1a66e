/*
 * Registers two UI actions by name and routes each to the UIMenuGameHelp on the object passed in,
 * where showing turns the container on and blocks game interaction, and hiding allows interaction
 * again.
 */
#include "game/ui/ui_menu_game_help.h"

#include "engine/core/object.h"
#include "engine/ui/ui_actions.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(UIMenuGameHelp)

namespace {
// Initialising this constant registers both actions as a side effect; an object without the
// behaviour is ignored.
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("UIMenuGameHelp.ShowGameHelp", [](eng::Object& o, const std::string&) {
    if (auto* h = o.GetBehaviour<UIMenuGameHelp>()) h->ShowGameHelp();
  });
  eng::UiActions::Register("UIMenuGameHelp.HideGameHelp", [](eng::Object& o, const std::string&) {
    if (auto* h = o.GetBehaviour<UIMenuGameHelp>()) h->HideGameHelp();
  });
  return true;
}();
}  // namespace

void UIMenuGameHelp::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("gameHelpContainer", &UIMenuGameHelp::gameHelpContainer);
}

void UIMenuGameHelp::ShowGameHelp() {
  if (gameHelpContainer) gameHelpContainer->SetActive(true);
  services::SetGameInteractionAllowed(false);
}

void UIMenuGameHelp::HideGameHelp() { services::SetGameInteractionAllowed(true); }

}  // namespace beehive
