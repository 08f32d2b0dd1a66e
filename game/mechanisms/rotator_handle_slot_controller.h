#pragma once
// The rotator handle's slot: dropping the handle in activates the gate's rotator.
#include "engine/core/registry.h"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng

namespace beehive {

class RotatorHandleSlotController : public eng::Behaviour {
  ENG_BEHAVIOUR(RotatorHandleSlotController)
 public:
  eng::Ref<eng::Object> handleSprite;  // the handle drawn in the slot ("isDrop")
  eng::Ref<eng::Animator> handleAnimator;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // The blue hand's cutscene ends with this.
  void RotatorHandleSlotActivator();
};

}  // namespace beehive
