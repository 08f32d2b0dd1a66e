#pragma once
// Small scenes for the shaft's puzzles, played through the input layer: the brick wall with the fish
// behind it and a running belt, and the honey conveyor with its cog, switch, jars and Dorur's cutscene.
#include <string>

namespace shafttest {

// Input managers, a camera showing -8.9..8.9 by -5..5, an open interaction gate, the sound player and a
// parked bee (bricks and the fish take touches only while the bee is parked).
inline std::string InputObjects() {
  return R"(
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
    {"name": "UIManager", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": true}]},
    {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
    {"name": "Bee", "position": [8, 4], "behaviours": [{"type": "CompanionManager", "isCompanionStatic": true}]},
    {"name": "Floor", "layer": "Ground", "position": [0, -4.5], "behaviours": [{"type": "BoxCollider2D", "size": [18, 1]}]},)";
}

// A brick of the wall at (x, y) with the bricks below and above it.
inline std::string Brick(int id, float x, float y, const std::string& below, const std::string& above) {
  return R"({"name": "Brick)" + std::to_string(id) + R"(", "template": "Brick", "position": [)" + std::to_string(x) +
         ", " + std::to_string(y) + R"(], "behaviours": [{"type": "BrickDragDrop", "id": )" + std::to_string(id) +
         R"(, "belowBricks": [)" + below + R"(], "aboveBricks": [)" + above + "]}]}";
}

// The wall of two columns (31 under 33 at x -4.65, 32 under 34 at x -3.35; rows at y -3.2 and -2.6) on a
// plinth that released bricks fall through to the floor (top y -4); the fish above it, leaping to
// FishBeltPoint on a running belt (x -1..7, top y -1.8); the belt's landing area at x 0.5..2.5 and its
// exit area at x 5.5..7.5.
inline std::string WallScene() {
  return std::string(R"({"objects": [)") + InputObjects() + R"(
    {"name": "WallBase", "layer": "Interactives", "position": [-4, -3.75], "behaviours": [{"type": "BoxCollider2D", "size": [2.8, 0.5]}]},
    {"name": "BrickWall", "behaviours": [{"type": "BrickWallController", "inactivityLimit": 5, "brickRestoreTime": 1,
       "allBricks": ["BrickWall/Brick31", "BrickWall/Brick32", "BrickWall/Brick33", "BrickWall/Brick34"]}],
     "children": [)" +
         Brick(31, -4.65f, -3.2f, "", R"("BrickWall/Brick33")") + "," +
         Brick(32, -3.35f, -3.2f, "", R"("BrickWall/Brick34")") + "," +
         Brick(33, -4.65f, -2.6f, R"("BrickWall/Brick31")", "") + "," +
         Brick(34, -3.35f, -2.6f, R"("BrickWall/Brick32")", "") + R"(]},
    {"name": "Fish", "template": "Fish", "position": [-4, -1.6], "behaviours": [
       {"type": "FishController", "throwTarget": "FishBeltPoint", "timeWhileActive": 3, "jumpForce": 2,
        "throwArchHeightOnExit": 1.5, "throwDuration": 0.8}]},
    {"name": "FishBeltPoint", "position": [1.5, -1.45]},
    {"name": "Belt", "template": "ConveyorBelt", "position": [3, -2], "behaviours": [
       {"type": "BoxCollider2D", "size": [8, 0.4], "usedByEffector": true, "friction": 1}]},
    {"name": "FishConveyorArea", "position": [1.5, -1.4], "behaviours": [
       {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 0.8]}, {"type": "FishConveyorAreaTrigger"}]},
    {"name": "FishExitArea", "position": [6.5, -1.4], "behaviours": [
       {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 0.8]}, {"type": "FishExitTrigger"}]}
  ]})";
}

// The honey conveyor: the cog resting at x -5 on the floor (its ground marker beside it), its slot at
// x -3, the switch at x -1.5 (id 51 like the cog), the belt (x -1..7, top y -0.8) under the jar spawner
// (71, a jar every 4 s at x 0), the landing area, the honey tap at x 3 and the collector at x 6.5
// (timeline 81); Dorur's cutscene with its receivers, and the toggle switch whose activator it plugs.
inline std::string ConveyorScene(const std::string& extra = "") {
  return std::string(R"({"objects": [)") + InputObjects() + R"(
    {"name": "Cog", "template": "Cog", "position": [-5, -3.65]},
    {"name": "CogGround", "position": [-5, -3.95], "behaviours": [{"type": "SpriteRenderer", "shape": "RoundedRectangle", "size": [1, 0.1], "color": "#6b5a48"}]},
    {"name": "CogSlot", "position": [-3, -3.65], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.6]},
       {"type": "ConveyorSwitchActivatorTrigger", "switchActivatorLayerMask": 8192, "conveyorController": "Conveyor"}]},
    {"name": "ConveyorSwitch", "template": "ConveyorSwitch", "position": [-1.5, -4]},
    {"name": "Conveyor", "behaviours": [{"type": "ConveyorController", "conveyorBelt": "Belt", "conveyorSwitch": "ConveyorSwitch",
       "jarInstantiator": "JarSpawner", "switchActivator": "Cog", "switchActivatorGround": "CogGround", "switchActivatorSlot": "CogSlot"}]},
    {"name": "Belt", "template": "ConveyorBelt", "position": [3, -1], "behaviours": [
       {"type": "BoxCollider2D", "size": [8, 0.4], "usedByEffector": true, "friction": 1}]},
    {"name": "JarSpawner", "position": [0, 1.5], "behaviours": [{"type": "ObjectSpawner", "objectToSpawn": "HoneyJar", "timeInterval": 4, "id": 71}]},
    {"name": "JarLanding", "position": [0, -0.4], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 0.6]},
       {"type": "JarHitsConveyorTrigger"}]},
    {"name": "HoneyTap", "template": "HoneyTap", "position": [3, -0.4], "behaviours": [
       {"type": "ActivateJarFillingTrigger", "conveyorBelt": "Belt", "conveyorController": "Conveyor"}]},
    {"name": "JarCollector", "position": [6.5, -0.4], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.6]},
       {"type": "JarCollectorTriggerController", "jarLayerMask": 4096, "timelineID": 81}]},
    {"name": "DorurTimeline", "behaviours": [{"type": "TimelineDirector", "timeline": "beehiveShaft"},
       {"type": "TimelineController", "id": 81},
       {"type": "DorurJarsController", "dorurTimeline": "DorurTimeline", "toggleSwitchController": "ToggleSwitch"}]},
    {"name": "Dorur", "active": false, "position": [5, 2]},
    {"name": "CutsceneCamera"},
    {"name": "BeehiveShaftSwitchActivetorSignalReceiver", "behaviours": [
       {"type": "BeehiveShaftSwitchActivetorSignalReceiver", "switchActivatorController": "ToggleSwitch/Activator"}]},
    {"name": "BeehiveShaftSignalReceiver", "behaviours": [
       {"type": "BeehiveShaftSignalReceiver", "dorur": "Dorur", "cutsceneCamera": "CutsceneCamera"}]},
    {"name": "ToggleSwitch", "template": "ToggleSwitch", "position": [8, -4]})" + extra + R"(
  ]})";
}

}  // namespace shafttest
