#pragma once
// Raises a blocker beside an escalator's switch while anything stands in its area.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class EscalatorSwitchBlockerActivatorTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(EscalatorSwitchBlockerActivatorTrigger)
 public:
  eng::Ref<eng::Object> escalatorSwitchRightBlocker;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
