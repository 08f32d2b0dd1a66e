/*
 * Lets the finger turn a rotator that drives a gate, and plays the rotator's animations and sounds
 * by state. Hub events for its id switch touch handling on and off; while it is on, FixedUpdate
 * sets the rotation to the finger's angle, opens the gate on real turning and pauses it when the
 * finger rests. A solved puzzle or a gate that forbids rotation stops this. SetCurrentState is
 * separate: it handles animation and sound and does not move the gate.
 */
#include "game/mechanisms/rotator_controller.h"

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/mechanisms/gate_controller.h"
#include "game/mechanisms/gate_opener_controller.h"
#include "game/mechanisms/interactives_touch.h"

namespace beehive {

ENG_REGISTER(RotatorController)

void RotatorController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &RotatorController::id);
  t.Add("_currentState", &RotatorController::_currentState);
  t.Add("Instance", &RotatorController::Instance);
  t.Add("rotatorHandleSlot", &RotatorController::rotatorHandleSlot);
  t.Add("isTouchOverCollider", &RotatorController::isTouchOverCollider);
  t.Add("initialRotationAngle", &RotatorController::initialRotationAngle);
  t.Add("angleDelta", &RotatorController::angleDelta);
  t.Add("rotatorActivatingSfxName", &RotatorController::rotatorActivatingSfxName);
  t.Add("rotatorActivatingVolume", &RotatorController::rotatorActivatingVolume);
  t.Add("rotatorActivatingPitch", &RotatorController::rotatorActivatingPitch);
  t.Add("rotatorActivationDelay", &RotatorController::rotatorActivationDelay);
  t.Add("rotatorRotatingSfxName", &RotatorController::rotatorRotatingSfxName);
  t.Add("rotatorRotatingVolume", &RotatorController::rotatorRotatingVolume);
  t.Add("rotatorRotatingPitch", &RotatorController::rotatorRotatingPitch);
  t.Add("rotatorShakingSfxName", &RotatorController::rotatorShakingSfxName);
  t.Add("rotatorShakingVolume", &RotatorController::rotatorShakingVolume);
  t.Add("rotatorShakingPitch", &RotatorController::rotatorShakingPitch);
  t.Add("puzzleSolvedSfxName", &RotatorController::puzzleSolvedSfxName);
  t.Add("puzzleSolvedVolume", &RotatorController::puzzleSolvedVolume);
  t.Add("puzzleSolvedPitch", &RotatorController::puzzleSolvedPitch);
  t.Add("gate", &RotatorController::gate);
}

void RotatorController::DeclareStatics(eng::StaticTable& t) {
  t.Add("movementStarted", &RotatorController::movementStarted);
  t.Add("rotationActivated", &RotatorController::rotationActivated);
}

void RotatorController::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

std::string RotatorController::StateName() const {
  // The state's number is used as an index, so the names must be listed in the order of the enum's
  // values, counted from 0.
  return std::string(eng::EnumNames<RotatorMovementStates>::Names().at(static_cast<size_t>(_currentState)));
}

namespace {
float Angle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  // fmod returns -90 for -90, which becomes 270 here.
  return a < 0 ? a + 360.0f : a;
}
}  // namespace

void RotatorController::Start() {
  sfxManager = services::Sfx();
  // Both flags are static, shared by all rotators, so they are cleared here lest values from an
  // earlier level carry over.
  movementStarted = false;
  rotationActivated = false;
  GateOpenerController* opener = services::GateOpener();
  // The opener's gate takes precedence over the declared one, which stays in place when there is
  // no opener or it has no gate.
  if (opener && opener->gate) gate = opener->gate.get();
  else eng::log::Message("Gate is null");
  if (GameEvents* hub = GameEvents::current()) {
    hub->onRotatorEnabled.Subscribe(this, &RotatorController::RotatorEnabled);
    hub->onRotatorDisabled.Subscribe(this, &RotatorController::RotatorDisabled);
    hub->RotationPause(id, false);
  }
  rotatorCollider = object().GetBehaviour<eng::Collider2D>();
  // RotatorDisabled turns the rotator back to this angle.
  initialRotationAngle = Angle360(object().rotation());
}

void RotatorController::RotatorEnabled(int rotatorId) {
  // The event reaches every subscribed rotator, so each one picks out its own id.
  if (rotatorId == id) isTouchOverCollider = true;
}

void RotatorController::RotatorDisabled(int rotatorId) {
  if (rotatorId != id) return;
  isTouchOverCollider = false;
  object().SetRotation(initialRotationAngle);
  // The next touch then takes a new starting angle instead of measuring from where the last one
  // ended.
  movementStarted = false;
  // A rotator let go no longer holds the gate: it goes its own way again.
  if (GameEvents* hub = GameEvents::current()) hub->RotationPause(id, false);
  GateOpenerController* opener = services::GateOpener();
  if (eng::Animator* slot = opener ? opener->rotatorHandleSlotAnimator.get() : nullptr) slot->SetBool("IsFadeIn", false);
}

void RotatorController::FixedUpdate() {
  // Tested before the touch checks, so the turning sound is silenced even with no finger on the
  // rotator.
  if (services::GatePuzzleSolved()) {
    if (sfxManager) sfxManager->StopMechSFX(rotatorRotatingSfxName);
    return;
  }
  if (!isTouchOverCollider || !GateController::isRotationAllowed) return;
  eng::Vec3 touch;
  if (!InteractivesTouchWorldPoint(touch)) return;
  const eng::Vec3 centre = object().position();
  const float touchRotation = std::atan2(touch.y - centre.y, touch.x - centre.x) * 180.0f / 3.14159265f;
  if (!movementStarted) {
    // Both angles start at the finger, so the first step measures a turn of 0 and does not open
    // the gate.
    startRotation = newRotation = touchRotation;
    movementStarted = true;
    if (sfxManager) sfxManager->PlayMechSFX(rotatorRotatingSfxName, rotatorRotatingVolume, rotatorRotatingPitch);
  }
  // The angle between the two rotations, read the short way round.
  float delta = std::fabs(Angle360(touchRotation - newRotation));
  // From 170 to -170 the wrapped difference is 20 already; from -170 to 170 it is 340 and becomes
  // 20.
  if (delta > 180) delta = 360 - delta;
  // The factor halves the angle and turns it into radians, as a quaternion's dot product does.
  // Turns below about 0.16 degrees become 0.
  if (std::cos(delta * 3.14159265f / 360.0f) > 0.999999f) delta = 0;  // |dot| of the two quaternions
  // The rotator follows the finger's angle directly on every step, including those too small to
  // move the gate.
  object().SetRotation(touchRotation);
  if (rotatorHandleSlot) rotatorHandleSlot->SetRotation(touchRotation);
  GameEvents* hub = GameEvents::current();
  // newRotation moves on only when this passes, so slow turning adds up: at 0.4 degrees a step the
  // third step measures 1.2 and counts, while the two before it pause the gate. The turn has no
  // sign here, so either direction opens the gate.
  if (delta > 1) {
    if (hub) hub->RotationPause(id, false);
    if (GateController* g = gate ? gate->GetBehaviour<GateController>() : nullptr) g->GateOpening();
    movementStarted = true;
    newRotation = touchRotation;
    angleDelta += delta;
    // Turning either way adds up, and the rest is dropped: steps of 12 reach 36 on the third, play
    // the sound and start again from 0.
    if (angleDelta >= 30) {
      if (sfxManager) sfxManager->PlayMechSFX(rotatorRotatingSfxName, rotatorRotatingVolume, rotatorRotatingPitch);
      angleDelta = 0;
    }
  } else {
    if (hub) hub->RotationPause(id, true);
    if (sfxManager) sfxManager->StopMechSFX(rotatorRotatingSfxName);
  }
}

void RotatorController::Animate(const char* name) const {
  // The false plays the animation once, without looping, on track 0.
  if (Instance) Instance->state().SetAnimation(0, name, false);
}

// There is no test for a change of state, so setting the same state again restarts its animation
// and sounds. The state is stored even when the skeleton or the sound manager is unset.
void RotatorController::SetCurrentState(RotatorMovementStates state) {
  _currentState = state;
  switch (state) {
    case RotatorMovementStates::Static:
      Animate("Static");
      if (sfxManager) sfxManager->StopMechSFX(rotatorRotatingSfxName);
      break;
    case RotatorMovementStates::StaticOpen:
      Animate("StaticOpen");
      if (sfxManager) {
        sfxManager->StopMechSFX(rotatorRotatingSfxName);
        sfxManager->StopMechSFX(rotatorShakingSfxName);
      }
      break;
    case RotatorMovementStates::Activating:
      Animate("Activating");
      if (sfxManager)
        sfxManager->PlayMechSFX(rotatorActivatingSfxName, rotatorActivatingVolume, rotatorActivatingPitch,
                                rotatorActivationDelay);
      eng::log::Message("Rotator Activating stuff");
      break;
    case RotatorMovementStates::Shaking:
      Animate("Shaking");
      if (sfxManager) {
        sfxManager->PlayMechSFX(rotatorShakingSfxName, rotatorShakingVolume, rotatorShakingPitch);
        sfxManager->StopMechSFX(rotatorRotatingSfxName);
      }
      break;
    case RotatorMovementStates::Rotating:
      Animate("Rotating");
      // Just the shaking sound ends here; the turning sound is started by FixedUpdate as the
      // finger moves.
      if (sfxManager) sfxManager->StopMechSFX(rotatorShakingSfxName);
      break;
    case RotatorMovementStates::Deactivating:
      Animate("Deactivating");
      // Shares the activating sound with its volume, pitch and delay, so tuning those fields
      // changes both states.
      if (sfxManager)
        sfxManager->PlayMechSFX(rotatorActivatingSfxName, rotatorActivatingVolume, rotatorActivatingPitch,
                                rotatorActivationDelay);
      eng::log::Message("Rotator deactivating stuff");
      break;
  }
}

}  // namespace beehive
