#pragma once
// A bee ball inside a spinning wheel's maze: it knows its wheel (the SpinningWheelController among its
// parents, by id) and its own body, and listens for the wheel being enabled or restored. It does nothing
// on either yet; the ball simply rolls with the maze.
#include <optional>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {
class Rigidbody2D;
}

namespace beehive {

class BeeBallMazeController : public eng::Behaviour {
  ENG_BEHAVIOUR(BeeBallMazeController)
 public:
  // The wheel's id; none when no wheel is found among the parents.
  std::optional<int> spinningWheelId;
  eng::Ref<eng::Rigidbody2D> rb;

  static void Declare(eng::FieldTable<eng::Behaviour>&) {}

  void Start() override;
  void RotatorEnabled(int id);
  void RestoreWheel(int id);
  // Whether the last restore named this ball's wheel.
  bool lastRestoreWasOwnWheel = false;
};

}  // namespace beehive
