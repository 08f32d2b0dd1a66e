/*
 * Raises the solved event when a body tagged "Fish" leaves; FishController answers it with its
 * exit steps.
 */
#include "game/puzzles/fish_exit_trigger.h"

#include "game/core/game_events.h"
#include "game/puzzles/body_tag.h"

namespace beehive {

ENG_REGISTER(FishExitTrigger)

void FishExitTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  if (BodyTagged(other, "Fish")) GameEvents::current()->FishPuzzleSolved(true);
}

}  // namespace beehive
