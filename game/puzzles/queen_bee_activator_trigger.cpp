/*
 * Runs the queen's appearance as a timed sequence. Once an entering collider passes the layer test
 * the effect shows at once, and Appear then waits, swaps the trophy for the queen and queues her
 * idle animation. Scene references are tested before use, so the steps of a missing one are
 * skipped.
 */
#include "game/puzzles/queen_bee_activator_trigger.h"

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider2d.h"
#include "game/core/layer_test.h"

namespace beehive {

ENG_REGISTER(QueenBeeActivatorTrigger)

void QueenBeeActivatorTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("triggerActivatorLayerMask", &QueenBeeActivatorTrigger::triggerActivatorLayerMask);
  t.Add("delayBeforeQueenBeeAppearance", &QueenBeeActivatorTrigger::delayBeforeQueenBeeAppearance);
  t.Add("queenBee", &QueenBeeActivatorTrigger::queenBee);
  t.Add("vfxBeforeBeeActivates", &QueenBeeActivatorTrigger::vfxBeforeBeeActivates);
  t.Add("throneTrophyToDisable", &QueenBeeActivatorTrigger::throneTrophyToDisable);
}

void QueenBeeActivatorTrigger::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void QueenBeeActivatorTrigger::Start() {
  if (queenBee) queenSkeleton = queenBee->GetBehaviourInChildren<eng::SkeletonAnimation>(true);
}

void QueenBeeActivatorTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), triggerActivatorLayerMask)) return;
  if (vfxBeforeBeeActivates) vfxBeforeBeeActivates->SetActive(true);
  sequence_.Start(this, Appear());
}

eng::Sequence QueenBeeActivatorTrigger::Appear() {
  co_await eng::WaitSeconds(delayBeforeQueenBeeAppearance);
  if (throneTrophyToDisable) throneTrophyToDisable->SetActive(false);
  if (queenBee) queenBee->SetActive(true);
  if (!queenSkeleton) co_return;
  // Her entrance plays through once before she settles with the trophy.
  eng::TrackEntryPtr entrance = queenSkeleton->state().GetCurrent(0);
  // With the default delay of 1 second and an entrance lasting 2, the idle is queued 3 seconds
  // after the trigger. With nothing on track 0 it is queued at once.
  if (entrance) co_await eng::WaitSeconds(entrance->duration());
  // Tested again because the skeleton may have gone during the wait.
  if (queenSkeleton) queenSkeleton->state().AddAnimation(0, kIdleWithTrophy, true, 0);
}

}  // namespace beehive
