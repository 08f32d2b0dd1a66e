#pragma once
// Names a cutscene timeline by id, for the puzzles that start it.
#include "engine/core/registry.h"

namespace beehive {

class TimelineController : public eng::Behaviour {
  ENG_BEHAVIOUR(TimelineController)
 public:
  int id = 0;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &TimelineController::id); }
};

}  // namespace beehive
