#pragma once
// Gives the hero its taps back when an object of its layer enters (after a story beat took them).
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class RestoreHeroActionsTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(RestoreHeroActionsTrigger)
 public:
  int triggerActivatesByLayer = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
