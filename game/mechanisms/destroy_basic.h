#pragma once
// Destroys whatever object of the given layer enters (a bin for spent jars and balls).
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class DestroyBasic : public eng::Behaviour {
  ENG_BEHAVIOUR(DestroyBasic)
 public:
  int triggerActivatesByLayer = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
