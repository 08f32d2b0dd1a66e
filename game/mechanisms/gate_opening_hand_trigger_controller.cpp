/*
 * Runs the scene in which the handle is drawn to its stopper and the hand's timeline starts.
 * OnTriggerEnter2D gathers the references, checks that there is a handle to carry, locks the
 * game's interaction and starts PullHandle. The sequence moves the handle frame by frame, freezes
 * its body and plays the timeline. The two share distance, handlePosition and handleRb, which must
 * be filled in before the sequence starts.
 */
#include "game/mechanisms/gate_opening_hand_trigger_controller.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tasks/awaitables.h"
#include "engine/timeline/timeline_director.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

ENG_REGISTER(GateOpeningHandTriggerController)

void GateOpeningHandTriggerController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("blueHandTimeline", &GateOpeningHandTriggerController::blueHandTimeline);
  t.Add("rotatorHandleStopper", &GateOpeningHandTriggerController::rotatorHandleStopper);
  t.Add("rotatorHandle", &GateOpeningHandTriggerController::rotatorHandle);
  t.Add("stoppingDistance", &GateOpeningHandTriggerController::stoppingDistance);
  t.Add("distance", &GateOpeningHandTriggerController::distance);
}

void GateOpeningHandTriggerController::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void GateOpeningHandTriggerController::Start() {
  if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();
}

// References still unset after Start are looked up again here, so a hero or handle that appears
// later is still found. The hero may stay null, in which case only the switch to idle is left out;
// a missing handle or stopper ends the call with an error.
void GateOpeningHandTriggerController::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!heroStateManager)
    if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();
  // Outside a level scene (no level hero) the hero is the body that walked in, when it is one.
  if (!heroStateManager && other) heroStateManager = other->object().GetBehaviourInParent<HeroStateManager>();
  if (!rotatorHandle) rotatorHandle = services::RotatorHandle();
  if (!rotatorHandle || !rotatorHandleStopper) {
    eng::log::Error(object().name + ": GateOpeningHandTriggerController: " +
                    (rotatorHandle ? "rotatorHandleStopper" : "rotatorHandle") + " not found");
    return;
  }
  // Nothing to carry: the handle has not popped out yet, or it already rests in its slot (a solved
  // gate, also one restored from the level file).
  if (!rotatorHandle->activeInHierarchy() || services::GatePuzzleSolved()) return;
  // Reached only after every early return, so a contact that starts no pull leaves the hero's
  // state and the touches as they were.
  if (heroStateManager) heroStateManager->SwitchState(heroStateManager->IdleState);
  services::SetGameInteractionAllowed(false);
  handleRb = rotatorHandle->GetBehaviour<eng::Rigidbody2D>();
  handlePosition = rotatorHandle->position();
  // PullHandle tests this value before its first step: a handle already closer than
  // stoppingDistance is not moved and goes straight to the cutscene.
  distance = eng::Vec3::Distance(handlePosition, rotatorHandleStopper->position());
  pulling_.Start(this, PullHandle());
}

eng::Sequence GateOpeningHandTriggerController::PullHandle() {
  // Only x is pulled while the distance counts all three axes, so the loop relies on the stopper's
  // y and z lying close to the handle's.
  while (distance >= stoppingDistance) {
    if (!rotatorHandle || !rotatorHandleStopper) co_return;
    const eng::Vec3 stopper = rotatorHandleStopper->position();
    handlePosition = rotatorHandle->position();
    // Covers a share of the remaining gap, so the handle slows as it nears. At a deltaTime of 0.02
    // the share is 0.026, and a gap of 2 shrinks by 0.052. The clamp keeps a very long frame from
    // overshooting the stopper.
    handlePosition.x = eng::mathf::Lerp(handlePosition.x, stopper.x, eng::mathf::Clamp01(world().time.deltaTime * 1.3f));
    rotatorHandle->SetPosition(handlePosition);
    if (handleRb) handleRb->SetPosition({handlePosition.x, handlePosition.y});
    distance = eng::Vec3::Distance(handlePosition, stopper);
    // Waits only while there is still way to go, so the freeze below follows the last step in the
    // same frame.
    if (distance >= stoppingDistance) co_await eng::NextFrame();
  }
  // Kinematic with both velocities at zero, so neither gravity nor leftover motion moves the
  // handle away from the stopper.
  if (handleRb) {
    handleRb->SetBodyType(eng::BodyType::Kinematic);
    handleRb->SetVelocity({0, 0});
    handleRb->SetAngularVelocity(0);
  }
  if (blueHandTimeline) {
    blueHandTimeline->Play();
  } else {
    // Without its cutscene nothing would hand the touches back.
    eng::log::Error(object().name + ": GateOpeningHandTriggerController: blueHandTimeline not found");
    services::SetGameInteractionAllowed(true);
  }
  co_await eng::NextFrame();
}

}  // namespace beehive
