#pragma once
// Tells the hub, with its id, when any body enters or leaves its area (for click barriers that switch
// on as the hero comes near).
#include "engine/core/registry.h"

namespace beehive {

class ClickBarrierInitiateTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(ClickBarrierInitiateTrigger)
 public:
  int id = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
