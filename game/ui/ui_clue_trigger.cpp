/*
 * Shows the clue button when a collider on the accepted layer enters, and hides it when one
 * leaves. Entering also sends the clue name to the game event hub; the name is read from the
 * controller once, in Start.
 */
#include "game/ui/ui_clue_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(UIClueTrigger)

void UIClueTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("triggerActivatorLayerMask", &UIClueTrigger::triggerActivatorLayerMask);
  t.Add("uiClueController", &UIClueTrigger::uiClueController);
  t.Add("currentClue", &UIClueTrigger::currentClue);
}

void UIClueTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void UIClueTrigger::Start() {
  // Replaces whatever the field held; without a controller the declared value stays in use.
  if (uiClueController) currentClue = uiClueController->ClueName();
}

void UIClueTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), triggerActivatorLayerMask)) return;
  if (eng::Object* button = services::ClueBtn()) button->SetActive(true);
  if (GameEvents* hub = GameEvents::current()) hub->SetClue(currentClue);
}

void UIClueTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), triggerActivatorLayerMask)) return;
  // Only the button changes here. The hub is not told, so the last clue announced remains the
  // current one.
  if (eng::Object* button = services::ClueBtn()) button->SetActive(false);
}

}  // namespace beehive
