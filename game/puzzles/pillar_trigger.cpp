/*
 * Turns contact with a pillar's top into paired calls: entering starts the bounce and the ripples,
 * leaving stops both. Start must first find the animation controller under pillarBase.
 */
#include "game/puzzles/pillar_trigger.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/puzzles/pillar.h"
#include "game/puzzles/pillar_animation_controller.h"

namespace beehive {

ENG_REGISTER(PillarTrigger)

void PillarTrigger::Start() {
  if (pillarBase) pillarAnimatorController = pillarBase->GetBehaviourInChildren<PillarAnimationController>(true);
}

void PillarTrigger::OnTriggerEnter2D(eng::Collider2D*) {
  eng::log::Message("Pillar Collision enter");
  // Bounce and ripples are guarded separately, so one works without the other.
  if (pillarAnimatorController) pillarAnimatorController->StartPillarBounce();
  if (pillar) pillar->PlayRipples();
}

void PillarTrigger::OnTriggerExit2D(eng::Collider2D*) {
  if (pillarAnimatorController) pillarAnimatorController->StopPillarBounce();
  if (pillar) pillar->StopRipples();
}

}  // namespace beehive
