#pragma once
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

// The gate's trigger area: reports every body entering, staying in and leaving it with its id.
class GateTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(GateTrigger)
 public:
  int id = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &GateTrigger::id); }
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerStay2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
