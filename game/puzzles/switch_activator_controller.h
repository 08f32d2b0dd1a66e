#pragma once
// The id card of a movable switch activator (the conveyor's cog, the toggle switch's plug): the events
// that place or enable it carry this id.
#include "engine/core/registry.h"

namespace beehive {

class SwitchActivatorController : public eng::Behaviour {
  ENG_BEHAVIOUR(SwitchActivatorController)
 public:
  int id = 0;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &SwitchActivatorController::id); }
};

}  // namespace beehive
