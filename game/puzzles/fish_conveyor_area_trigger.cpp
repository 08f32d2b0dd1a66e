/*
 * Sets FishController's shared flag directly when a body tagged "Fish" enters, without raising the
 * event, so no exit steps start here.
 */
#include "game/puzzles/fish_conveyor_area_trigger.h"

#include "game/puzzles/body_tag.h"
#include "game/puzzles/fish_controller.h"

namespace beehive {

ENG_REGISTER(FishConveyorAreaTrigger)

void FishConveyorAreaTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (BodyTagged(other, "Fish")) FishController::isFishPuzzleSolved = true;
}

}  // namespace beehive
