// Hands the interactives input and the mini hive row what the flow owns: the level's gate flag and
// rotator handle, and the game manager's tap feedback.
#include "engine/core/object.h"
#include "game/core/flow/beehive_scene_manager.h"
#include "game/core/flow/game_manager.h"
#include "game/input/interactives_input_links.h"
#include "game/puzzles/mini_hives_links.h"

namespace beehive {
namespace {

[[maybe_unused]] const bool kInstalled = [] {
  InteractivesInputLinks::isGatePuzzleSolved = [] { return BeehiveSceneManager::isGatePuzzleSolved; };
  InteractivesInputLinks::handleSecondaryTap = [](eng::Vec3 position) {
    if (GameManager* game = GameManager::instance()) game->HandleSecondaryTap(position);
  };
  MiniHivesLinks::rotatorHandle = []() -> eng::Object* {
    BeehiveSceneManager* level = BeehiveSceneManager::instance();
    return level ? level->rotatorHandle.get() : nullptr;
  };
  return true;
}();

}  // namespace
}  // namespace beehive
