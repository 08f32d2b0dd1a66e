#pragma once
// A one-shot gate flag on a trigger area: the first body that enters opens it.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class Collisions : public eng::Behaviour {
  ENG_BEHAVIOUR(Collisions)
 public:
  bool isGateOpen = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("isGateOpen", &Collisions::isGateOpen); }

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
