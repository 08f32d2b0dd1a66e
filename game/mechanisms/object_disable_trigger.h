#pragma once
// Hides one scene object when a body of the chosen layer walks in: the escalator step's stopper goes
// away once the hero has boarded, so the step is free to rise.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
class Object;
}  // namespace eng

namespace beehive {

class ObjectDisableTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(ObjectDisableTrigger)
 public:
  int activatingObjectLayer = 0;
  eng::Ref<eng::Object> objectToDisable;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
