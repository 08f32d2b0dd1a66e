#pragma once
// Gives an escalator new end points when an object of the chosen layer enters.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class EscalatorTopBottomController;

class ReassigningPlatformPointsTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(ReassigningPlatformPointsTrigger)
 public:
  eng::Ref<eng::Object> topPoint;
  eng::Ref<eng::Object> bottomPoint;
  int enteringObjectLayer = 0;
  eng::Ref<EscalatorTopBottomController> escalatorTopBottomController;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
