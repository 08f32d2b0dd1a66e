/*
 * Slides a gate up and down in answer to trigger events that carry its id. The handlers only set
 * flags and start sounds, and FixedUpdate does the moving. Closing here means rising from minus
 * the gate's height to height 0, and opening means sinking back. A fully risen gate allows
 * rotation, and one that has sunk back after the rotator started moving solves the puzzle. The
 * opening, closing, triggered and rotation flags are static, so they are shared between gates.
 */
#include "game/mechanisms/gate_controller.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/mechanisms/gate_opener_controller.h"
#include "game/mechanisms/rotator_controller.h"

namespace beehive {

ENG_REGISTER(GateController)

void GateController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &GateController::id);
  t.Add("clickBarrier", &GateController::clickBarrier);
  t.Add("offset", &GateController::offset);
  t.Add("gateMovingSpeed", &GateController::gateMovingSpeed);
  t.Add("gateInitialPosition", &GateController::gateInitialPosition);
  t.Add("gatePosition", &GateController::gatePosition);
  t.Add("gateNewPosition", &GateController::gateNewPosition);
  t.Add("gateHeight", &GateController::gateHeight);
  t.Add("pauseGateMoving", &GateController::pauseGateMoving);
  t.Add("t", &GateController::t);
  t.Add("gateGoesUpSFX", &GateController::gateGoesUpSFX);
  t.Add("volumeGateUp", &GateController::volumeGateUp);
  t.Add("pitchGateUp", &GateController::pitchGateUp);
  t.Add("gateGoesDownSFX", &GateController::gateGoesDownSFX);
  t.Add("volumeGateDown", &GateController::volumeGateDown);
  t.Add("pitchGateDown", &GateController::pitchGateDown);
}

void GateController::DeclareStatics(eng::StaticTable& t) {
  t.Add("isGateOpening", &GateController::isGateOpening);
  t.Add("isGateClosing", &GateController::isGateClosing);
  t.Add("isGateTriggered", &GateController::isGateTriggered);
  t.Add("isRotationAllowed", &GateController::isRotationAllowed);
}

void GateController::DeclareRequires(eng::RequireTable& t) { t.Add<eng::SpriteRenderer>("SpriteRenderer"); }

void GateController::Awake() {
  // Static flags outlive a level, so they are cleared here before values from the previous one can
  // move this gate.
  isGateOpening = isGateClosing = isGateTriggered = isRotationAllowed = false;
  const eng::SpriteRenderer* sprite = object().GetBehaviour<eng::SpriteRenderer>();
  // The sprite's height is scaled to world size: 3 units at a scale of 2 give 6, and the gate
  // starts at local height -6. Without a sprite the height is 0.
  gateHeight = sprite ? sprite->size.y * object().lossyScale().y : 0;
  const eng::Vec3 local = object().localPosition();
  object().SetLocalPosition({local.x, -gateHeight, local.z});
  gatePosition = gateInitialPosition = object().localPosition();
  gateNewPosition = {object().position().x, 0, 0};
}

void GateController::Start() {
  isGateTriggered = false;
  sfxManager = services::Sfx();
  startTime = world().time.time;
  if (GameEvents* hub = GameEvents::current()) {
    hub->onGateTriggerEnter.Subscribe(this, &GateController::OnGateClosing);
    hub->onGateTriggerStay.Subscribe(this, &GateController::OnGateStay);
    hub->onGateTriggerExit.Subscribe(this, &GateController::OnGateOpening);
    hub->onRotationPause.Subscribe(this, &GateController::RotationPause);
    hub->onGatePuzzleSolved.Subscribe(this, &GateController::GatePuzzleSolved);
  }
}

void GateController::GatePuzzleSolved(bool solved) {
  // A gate restored as solved (continuing from a later check point) opens the way it blocked too.
  if (solved && clickBarrier) world().Destroy(clickBarrier.get());
}

void GateController::FixedUpdate() {
  if (isGateClosing) GateClosing();
  // A pause holds back only the sinking; a rising gate carries on.
  if (isGateOpening && !pauseGateMoving) GateOpening();
}

namespace {
// The fraction of the remaining way that `speed` covers in one physics step (all of it once there).
float StepFraction(float speed, float remaining, float step) {
  // Nothing left to travel counts as arrived, which also avoids dividing by zero.
  if (remaining <= 0) return 1;
  // Used as a Lerp factor this gives an even speed: at speed 2 and a step of 0.02 seconds, 0.5
  // remaining gives 0.08, which is 0.04 units, and 0.04 remaining gives 1.
  return eng::mathf::Clamp01(speed / remaining * step);
}
}  // namespace

void GateController::GateClosing() {
  // The speed of the gate is offset; gateMovingSpeed plays no part in either direction.
  t = StepFraction(offset, eng::Vec3::Distance(gatePosition, gateNewPosition), world().time.fixedDeltaTime);
  gatePosition = eng::Vec3::Lerp(gatePosition, gateNewPosition, t);
  // Only the height follows the interpolated position; x stays where Awake found it.
  object().SetLocalPosition({gateInitialPosition.x, gatePosition.y, 0});
  // A fraction of 1 means that this step covers all the remaining way, so only now is rotation
  // allowed and the looping sound stopped.
  if (t >= 1) {
    isRotationAllowed = true;
    gatePosition = gateNewPosition;
    isGateClosing = false;
    if (sfxManager) sfxManager->StopMechSFX(gateGoesUpSFX);
  }
}

void GateController::GateOpening() {
  t = StepFraction(offset, eng::Vec3::Distance(gatePosition, gateInitialPosition), world().time.fixedDeltaTime);
  // The doubled fraction makes the gate sink twice as fast as it rises.
  gatePosition = eng::Vec3::Lerp(gatePosition, gateInitialPosition, eng::mathf::Clamp01(2 * t));
  object().SetLocalPosition({gateInitialPosition.x, gatePosition.y, 0});
  // The gate snaps home once a single step's fraction reaches 0.4: at speed 2 and a step of 0.02
  // seconds, 0.08 remaining gives 0.5, so the motion ends there.
  if (t < 0.4f) return;
  gatePosition = gateInitialPosition;
  object().SetLocalPosition({gateInitialPosition.x, gatePosition.y, 0});
  isRotationAllowed = false;
  // Lowered before Solved is called, so the next physics step does not run the ending again.
  isGateOpening = false;
  if (sfxManager) sfxManager->StopMechSFX(gateGoesDownSFX);
  // Sinking back alone solves nothing: the rotator must have started moving as well.
  if (RotatorController::movementStarted) Solved();
}

// Announces the solution first, then plays the rotator's own solved sound and sends it into its
// deactivating state. Without an opener or a rotator that part is skipped, but the event still
// goes out and the barrier is still removed.
void GateController::Solved() {
  GateOpenerController::rotationActivated = false;
  isRotationAllowed = false;
  if (GameEvents* hub = GameEvents::current()) hub->GatePuzzleSolved(true);
  GateOpenerController* opener = services::GateOpener();
  if (RotatorController* rotator = opener ? opener->GateRotator() : nullptr) {
    if (sfxManager)
      sfxManager->PlayPuzzleActionsSFX(rotator->puzzleSolvedSfxName, rotator->puzzleSolvedVolume,
                                       rotator->puzzleSolvedPitch);
    rotator->SetCurrentState(RotatorMovementStates::Deactivating);
  }
  // Removes the barrier even when there is no event hub to bring the news to GatePuzzleSolved.
  if (clickBarrier) world().Destroy(clickBarrier.get());
  eng::log::Message(std::string("Puzzle is solved, isGatePuzzleSolved = ") +
                    (services::GatePuzzleSolved() ? "True" : "False"));
}

void GateController::OnGateClosing(int triggerId) {
  if (triggerId != id) return;
  // Set before the solved test, so the flag follows the trigger even after the puzzle is done,
  // when the gate no longer moves.
  isGateTriggered = true;
  if (services::GatePuzzleSolved()) return;
  isGateClosing = true;
  // The two directions exclude each other. Because gatePosition is kept, a gate caught while
  // sinking rises again from where it is.
  isGateOpening = false;
  if (sfxManager) sfxManager->PlayMechSFX(gateGoesUpSFX, volumeGateUp, pitchGateUp, 0, true);
  eng::log::Message("gateGoesUpSFX playing " +
                    std::string(eng::EnumNames<MechSFX>::Names().at(static_cast<size_t>(gateGoesUpSFX))));
}

void GateController::OnGateStay(int triggerId) {
  // Stay events keep arriving while the gate rises, but the handle slot fades in only once
  // rotation is allowed at the top.
  if (triggerId == id && isRotationAllowed) SetSlotFadeIn(true);
}

void GateController::OnGateOpening(int triggerId) {
  if (triggerId != id) return;
  isGateTriggered = false;
  // Rotation is forbidden as soon as the trigger is left, not when the gate has finished sinking.
  isRotationAllowed = false;
  const bool solved = services::GatePuzzleSolved();
  // Once the puzzle is solved, leaving the trigger only fades the slot out; the gate gets no new
  // motion and no sound.
  if (!solved) {
    isGateOpening = true;
    isGateClosing = false;
  }
  SetSlotFadeIn(false);
  if (!solved && sfxManager) sfxManager->PlayMechSFX(gateGoesDownSFX, volumeGateDown, pitchGateDown, 0, true);
}

// The id is ignored, so a pause sent for another one also holds this gate's sinking.
void GateController::RotationPause(int, bool pause) {
  pauseGateMoving = pause;
  if (!pause && sfxManager) sfxManager->StopMechSFX(gateGoesDownSFX);
}

void GateController::SetSlotFadeIn(bool fadeIn) const {
  GateOpenerController* opener = services::GateOpener();
  // Without an opener or a slot animator there is nothing to fade, and the call has no effect.
  if (eng::Animator* slot = opener ? opener->rotatorHandleSlotAnimator.get() : nullptr) slot->SetBool("IsFadeIn", fadeIn);
}

}  // namespace beehive
