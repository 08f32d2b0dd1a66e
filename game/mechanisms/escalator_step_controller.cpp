/*
 * Carries a physics body in a straight line to a target point. Start works out the direction once,
 * and FixedUpdate then sets the velocity on each physics step while IsTravelling holds and
 * AtTarget does not. StopEscalator listens to the drag puzzle data event and, when told that the
 * key is in place, puts the animator and the body straight into the finished state.
 */
#include "game/mechanisms/escalator_step_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(EscalatorStepController)

void EscalatorStepController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &EscalatorStepController::id);
  t.Add("speedMultiplier", &EscalatorStepController::speedMultiplier);
  t.Add("_escalatorStepRb", &EscalatorStepController::_escalatorStepRb);
  t.Add("tagretPoint", &EscalatorStepController::tagretPoint);
}

namespace {
eng::Vec3 StepPosition(const EscalatorStepController& s) {
  if (s._escalatorStepRb) return eng::Vec3(s._escalatorStepRb->position());
  return s.object().position();
}
}  // namespace

void EscalatorStepController::Start() {
  if (tagretPoint) _targetPoint = tagretPoint->position();
  else eng::log::Warning("EscalatorStepController on '" + object().name + "': tagretPoint is not set");
  // The look may sit on a child, so its curves never fight the body that carries the step.
  _escalatorStepAnimator = object().GetBehaviourInChildren<eng::Animator>(true);
  GameEvents::current()->onDragPuzzleDataUpdate.Subscribe(this, &EscalatorStepController::StopEscalator);
  const eng::Vec3 d = tagretPoint ? _targetPoint - StepPosition(*this) : eng::Vec3{};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A step that starts on its target gets a zero direction instead of a division by zero, and
  // AtTarget is then true at once.
  _moveDirection = length <= 1e-5f ? eng::Vec3{} : d / length;
}

bool EscalatorStepController::IsTravelling() const {
  const eng::Animator* a = _escalatorStepAnimator.get();
  if (!a || !a->HasParameter("IsMoving")) return true;
  return a->GetBool("IsMoving") && !(a->HasParameter("IsFinished") && a->GetBool("IsFinished"));
}

bool EscalatorStepController::AtTarget() const {
  const eng::Vec3 d = _targetPoint - StepPosition(*this);
  // The remaining way is projected on the travel direction, so overshooting counts as arrival too:
  // with direction (1, 0), target x 5 and step x 5.1 the result is -0.1. Height and width count,
  // depth does not.
  return d.x * _moveDirection.x + d.y * _moveDirection.y <= 0;
}

void EscalatorStepController::FixedUpdate() {
  if (!_escalatorStepRb || !tagretPoint) return;
  if (!IsTravelling() || AtTarget()) {
    // The velocity has to be cleared here, or the body would keep drifting with the last value it
    // was given.
    _escalatorStepRb->SetVelocity({0, 0});
    return;
  }
  // The velocity itself is scaled by the step length: a multiplier of 100 with a step of 0.02
  // seconds gives a speed of 2.
  const float step = world().time.fixedDeltaTime * speedMultiplier;
  _escalatorStepRb->SetVelocity({_moveDirection.x * step, _moveDirection.y * step});
}

void EscalatorStepController::StopEscalator(bool isKeyOnActivator) {
  if (!isKeyOnActivator) return;
  if (_escalatorStepAnimator) {
    _escalatorStepAnimator->SetBool("IsFinished", true);
    _escalatorStepAnimator->SetBool("IsMoving", false);
  }
  // The ride was finished when saved: the step waits at its end.
  if (tagretPoint) {
    if (_escalatorStepRb) {
      _escalatorStepRb->SetPosition({_targetPoint.x, _targetPoint.y});
      _escalatorStepRb->SetVelocity({0, 0});
    }
    // The body takes only x and y; setting the object as well brings in the target's depth and
    // covers a step without a body.
    object().SetPosition(_targetPoint);
  }
}

}  // namespace beehive
