#pragma once
// The game's start-up hooks for the app: the save folder, the Systems bundle listener and the sprite
// sort axis. Install once, before the app loads its first scene.
namespace eng {
class World;
}

namespace beehive {

class GameStartUp {
 public:
  GameStartUp() = delete;
  // Registers BeforeFirstSceneLoad and AfterFirstSceneLoad with the app; a second call does nothing.
  static void Install();
  // What the hooks do, for hosts that drive a world without the app (tests, tools).
  static void BeforeFirstSceneLoad(eng::World& world);
  static void AfterFirstSceneLoad(eng::World& world);
};

}  // namespace beehive
