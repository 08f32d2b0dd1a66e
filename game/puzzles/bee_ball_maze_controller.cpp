#include "game/puzzles/bee_ball_maze_controller.h"

#include "engine/physics/rigidbody2d.h"
#include "game/core/game_events.h"
#include "game/input/object_id.h"

namespace beehive {

ENG_REGISTER(BeeBallMazeController)

void BeeBallMazeController::Start() {
  // Read by name: the wheel belongs to the mechanisms built on top of the puzzles.
  spinningWheelId = ObjectIdInParents(object(), "SpinningWheelController");
  rb = object().GetBehaviour<eng::Rigidbody2D>();
  GameEvents* hub = GameEvents::current();
  hub->onRotatorEnabled.Subscribe(this, &BeeBallMazeController::RotatorEnabled, eng::Until::Destroyed);
  hub->onRestoreWheel.Subscribe(this, &BeeBallMazeController::RestoreWheel, eng::Until::Destroyed);
}

void BeeBallMazeController::RotatorEnabled(int) {}

void BeeBallMazeController::RestoreWheel(int id) { lastRestoreWasOwnWheel = spinningWheelId && id == *spinningWheelId; }

}  // namespace beehive
