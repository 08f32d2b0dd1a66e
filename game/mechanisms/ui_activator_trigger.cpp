/*
 * Sets the puzzle-points button active or inactive, as the configured flag says, when a collider
 * enters. Leaving is not handled, so the button keeps that state until something else changes it.
 */
#include "game/mechanisms/ui_activator_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(UIActivatorTrigger)

void UIActivatorTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void UIActivatorTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("activatePuzzleUnlockPointsBtn", &UIActivatorTrigger::activatePuzzleUnlockPointsBtn);
}

void UIActivatorTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  if (eng::Object* button = services::PuzzleUnlockPointsBtn()) button->SetActive(activatePuzzleUnlockPointsBtn);
}

}  // namespace beehive
