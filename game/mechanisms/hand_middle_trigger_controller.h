#pragma once
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

// A trigger area at the hand's middle: reports every body entering it.
class HandMiddleTriggerController : public eng::Behaviour {
  ENG_BEHAVIOUR(HandMiddleTriggerController)
 public:
  static void DeclareRequires(eng::RequireTable& t);
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
