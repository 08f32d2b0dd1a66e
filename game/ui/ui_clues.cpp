/*
 * Carries a clue from an area in the level to the clue page. UIClueController names the clue,
 * UIClueTrigger caches that name in Start and sends it through the GameEvents hub on entry, and
 * UIMenuClue stores what the hub sends. Pressing the button then runs ShowClue, which picks the
 * picture by comparing object names with the stored name, so the enum names and the picture
 * objects' names must agree.
 */
#include "game/ui/ui_clues.h"

#include <algorithm>
#include <cctype>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/ui_actions.h"
#include "game/core/game_events.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(UIClueController)
ENG_REGISTER(UIClueTrigger)
ENG_REGISTER(UIMenuClue)

namespace {
// These strings are the keys under which the page's actions are registered, so renaming one breaks
// the buttons bound to it.
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("UIMenuClue.ShowClue", [](eng::Object& o, const std::string&) {
    if (auto* p = o.GetBehaviour<UIMenuClue>()) p->ShowClue();
  });
  eng::UiActions::Register("UIMenuClue.HideClue", [](eng::Object& o, const std::string&) {
    if (auto* p = o.GetBehaviour<UIMenuClue>()) p->HideClue();
  });
  return true;
}();

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The size test comes first because this form of std::equal reads as many characters from b as a
  // has. Taking unsigned char keeps std::tolower defined for bytes above 127. "minihives" matches
  // "MiniHives", while "Mini Hives" does not.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}
}  // namespace

void UIClueController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("level", &UIClueController::level);
  t.Add("beehiveBeginningClue", &UIClueController::beehiveBeginningClue);
  t.Add("beehiveShaftConveyorClue", &UIClueController::beehiveShaftConveyorClue);
  t.Add("beehiveSublevelClue", &UIClueController::beehiveSublevelClue);
}

std::string UIClueController::ClueName() const {
  // Without a default case, compilers can warn when a level is added to the enum but not handled
  // here.
  switch (level) {
    case Level::BeehiveBeginning: return std::string(eng::EnumName(beehiveBeginningClue));
    case Level::BeehiveShaftConveyor: return std::string(eng::EnumName(beehiveShaftConveyorClue));
    case Level::BeehiveSublevel: return std::string(eng::EnumName(beehiveSublevelClue));
  }
  return {};
}

void UIClueTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("triggerActivatorLayerMask", &UIClueTrigger::triggerActivatorLayerMask);
  t.Add("uiClueController", &UIClueTrigger::uiClueController);
  t.Add("currentClue", &UIClueTrigger::currentClue);
}

void UIClueTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void UIClueTrigger::Start() {
  // Read once, so a later change to the controller's level or clue does not reach this trigger.
  if (uiClueController) currentClue = uiClueController->ClueName();
}

void UIClueTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  // The null test must come first, since the layer test dereferences the collider.
  if (!other || !PassesLayerTest(other->object(), triggerActivatorLayerMask)) return;
  if (eng::Object* button = services::ClueBtn()) button->SetActive(true);
  if (GameEvents* hub = GameEvents::current()) hub->SetClue(currentClue);
}

// Hides the button but leaves the announced clue in place; the next area entered overwrites it.
void UIClueTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), triggerActivatorLayerMask)) return;
  if (eng::Object* button = services::ClueBtn()) button->SetActive(false);
}

void UIMenuClue::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("clueContainer", &UIMenuClue::clueContainer);
  t.Add("clues", &UIMenuClue::clues);
  t.Add("currentClue", &UIMenuClue::currentClue);
}

void UIMenuClue::Start() {
  if (GameEvents* hub = GameEvents::current())
    hub->onSetClue.Subscribe(this, &UIMenuClue::SetClue, eng::Until::Destroyed);
}

// Only stores the name: a page that is already open keeps its picture until ShowClue runs again.
void UIMenuClue::SetClue(const std::string& clueName) { currentClue = clueName; }

// Sets every listed picture on or off, so the one from an earlier clue cannot stay visible. With
// "MiniHives" stored, the object of that name is shown and "DragPuzzle" is hidden; a name that
// matches nothing opens the page without a picture.
void UIMenuClue::ShowClue() {
  for (const eng::Ref<eng::Object>& clue : clues)
    if (clue) clue->SetActive(SameIgnoringCase(clue->name, currentClue));
  // Buttons here bind actions only, so the page opens and closes with its clue.
  if (clueContainer) clueContainer->SetActive(true);
  services::SetGameInteractionAllowed(false);
}

// Must follow each ShowClue, which turns game interaction off. It is turned back on even when no
// container is set.
void UIMenuClue::HideClue() {
  services::SetGameInteractionAllowed(true);
  if (clueContainer) clueContainer->SetActive(false);
}

}  // namespace beehive
