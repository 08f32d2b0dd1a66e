#pragma once
// One slot of the puzzle-points bar: its id and the picture it shows once earned.
#include <string>

#include "engine/core/registry.h"

namespace beehive {

class PuzzlePoint : public eng::Behaviour {
  ENG_BEHAVIOUR(PuzzlePoint)
 public:
  int id = 0;
  std::string puzzlePointActive;  // image path

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &PuzzlePoint::id);
    t.Add("puzzlePointActive", &PuzzlePoint::puzzlePointActive);
  }
};

}  // namespace beehive
