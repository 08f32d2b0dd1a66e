#pragma once
// Sits on the pillar bridge's container and names the pillar the bridge copies.
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace beehive {

class PillarController : public eng::Behaviour {
  ENG_BEHAVIOUR(PillarController)
 public:
  eng::Ref<eng::Object> pillar;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("pillar", &PillarController::pillar); }
};

}  // namespace beehive
