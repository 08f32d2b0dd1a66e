/*
 * Keeps the name of the latest clue announced on the GameEvents hub and shows the matching picture
 * when the page is opened. ShowClue and HideClue are reached through registered UI actions and
 * also switch game interaction off and on, so they belong in pairs.
 */
#include "game/ui/ui_menu_clue.h"

#include <algorithm>
#include <cctype>

#include "engine/core/object.h"
#include "engine/ui/ui_actions.h"
#include "game/core/game_events.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(UIMenuClue)

namespace {
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("UIMenuClue.ShowClue", [](eng::Object& o, const std::string&) {
    if (auto* p = o.GetBehaviour<UIMenuClue>()) p->ShowClue();
  });
  eng::UiActions::Register("UIMenuClue.HideClue", [](eng::Object& o, const std::string&) {
    if (auto* p = o.GetBehaviour<UIMenuClue>()) p->HideClue();
  });
  return true;
}();

// Compares byte by byte, folding case through std::tolower, so picture objects may differ from the
// clue name in capitals but not in spaces or length.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}
}  // namespace

void UIMenuClue::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("clueContainer", &UIMenuClue::clueContainer);
  t.Add("clues", &UIMenuClue::clues);
  t.Add("currentClue", &UIMenuClue::currentClue);
}

// Subscribes until destruction; a clue announced before this runs is missed, and currentClue keeps
// its declared value.
void UIMenuClue::Start() {
  if (GameEvents* hub = GameEvents::current())
    hub->onSetClue.Subscribe(this, &UIMenuClue::SetClue, eng::Until::Destroyed);
}

void UIMenuClue::SetClue(const std::string& clueName) { currentClue = clueName; }

void UIMenuClue::ShowClue() {
  // The pictures are chosen before the container is activated, so the page does not open on the
  // previous clue.
  for (const eng::Ref<eng::Object>& clue : clues)
    if (clue) clue->SetActive(SameIgnoringCase(clue->name, currentClue));
  // Buttons here bind actions only, so the page opens and closes with its clue.
  if (clueContainer) clueContainer->SetActive(true);
  services::SetGameInteractionAllowed(false);
}

void UIMenuClue::HideClue() {
  services::SetGameInteractionAllowed(true);
  if (clueContainer) clueContainer->SetActive(false);
}

}  // namespace beehive
