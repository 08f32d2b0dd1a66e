#pragma once
// The moving escalator step: while its plate holds it moving it travels towards its target point and
// stops there. A level loaded with the key already on the plate shows it finished, at its end.
#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"

namespace beehive {

class EscalatorStepController : public eng::Behaviour {
  ENG_BEHAVIOUR(EscalatorStepController)
 public:
  int id = 0;
  float speedMultiplier = 1;
  eng::Ref<eng::Rigidbody2D> _escalatorStepRb;
  eng::Vec3 _moveDirection;
  eng::Ref<eng::Animator> _escalatorStepAnimator;
  eng::Ref<eng::Object> tagretPoint;
  eng::Vec3 _targetPoint;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void FixedUpdate() override;
  void StopEscalator(bool isKeyOnActivator);
  // The step travels now: its animator says moving and not finished (always, without those bools).
  bool IsTravelling() const;
  bool AtTarget() const;
};

}  // namespace beehive
