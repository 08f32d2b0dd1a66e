#pragma once
// Bursts its own object (through the ObjectExplode beside it) when an object of the given layer enters:
// a seal the bee flies into, a bomb a rolling ball reaches.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class ExplodeTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(ExplodeTrigger)
 public:
  int explodingObjLayer = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
