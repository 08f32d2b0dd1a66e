#pragma once
// The area the fish leaves by once it is on the belt: its way out announces the fish puzzle solved.
#include "engine/core/registry.h"

namespace beehive {

class FishExitTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(FishExitTrigger)
 public:
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
