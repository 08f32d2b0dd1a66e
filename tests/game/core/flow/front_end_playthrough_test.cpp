// The front end's playthroughs run from outside as a player's session: the beehive command, headless, on
// a copy of the playthrough's start folder, with its script of taps and keys; the state dump and the
// log tell where play ended.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "support/files.h"
#include "support/playthrough.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Playthrough {
  const char* name;
  std::vector<std::string> scenes;    // loaded at the end, in order
  std::vector<std::string> logLines;  // in this order
};

using beehive_test::Active;
using beehive_test::RunPlaythrough;
using beehive_test::SceneNames;

class FrontEndPlaythrough : public ::testing::TestWithParam<Playthrough> {};

TEST_P(FrontEndPlaythrough, EndsWithTheHeroInTheFirstLevel) {
  const Playthrough& p = GetParam();
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(RunPlaythrough(p.name, dir));
  const fs::path dump = dir.path() / "end.json", log = dir.path() / "log.txt";

  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dump), error)) << error;
  EXPECT_EQ(SceneNames(doc.Root()), p.scenes);
  EXPECT_TRUE(Active(doc.Root().Get("objects"), "Hero")) << "the hero stands in the level";
  const std::string text = beehive_test::ReadFile(log);
  std::size_t at = 0;
  for (const std::string& line : p.logLines) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

const std::vector<std::string> kLevel = {"lvl_beehiveBeginningLvl", "UI", "lvl_beehiveBeginningLvl_background"};

INSTANTIATE_TEST_SUITE_P(
    Scripts, FrontEndPlaythrough,
    ::testing::Values(Playthrough{"front-end-new-game", kLevel,
                                  {"Starting new game in the Game Manager", "This is a new game", "Loading scene: UI",
                                   "Hero Activated!"}},
                      Playthrough{"front-end-quit-and-continue", kLevel,
                                  {"Loading last visited scene", "Hero Activated!", "Game paused", "Game resumed",
                                   "Loading last visited scene", "Hero Activated!"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == '-') c = '_';
      return n;
    });

// The beginning level played from its spawn to the exit by taps, double taps and drags (the rotator is
// circled by a finger held down and moved round it): the honey puzzle, the step ride, the plateau's
// check point, the bridge, the mini hives, the handle and the blue hand, the gate and its rotator, the
// last check point; the shaft loads, and the level file of the last check point holds the key on its
// plate, the way back down shut and the gate solved.
TEST(LevelPlaythrough, TheBeginningLevelPlaysFromItsSpawnIntoTheShaftWithItsPuzzlesSolved) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(RunPlaythrough("lvl_beehiveBeginningLvl", dir));
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dir.path() / "end.json"), error)) << error;
  EXPECT_EQ(SceneNames(doc.Root()),
            (std::vector<std::string>{"lvl_beehiveShaftConveyorLvl", "UI", "lvl_beehiveShaftConveyorLvl_background"}));
  EXPECT_TRUE(Active(doc.Root().Get("objects"), "Hero")) << "the hero stands in the shaft";

  eng::JsonDoc level;
  const fs::path levelFile = dir.path() / "data" / "lvl_beehiveBeginningLvl_save.save";
  ASSERT_TRUE(level.Parse(beehive_test::ReadFile(levelFile), error)) << levelFile << ": " << error;
  bool keyOnPlate = false, wayBackShut = false, gateSolved = false;
  ASSERT_TRUE(level.Root().Get("HoneyDragPuzzleData").Get("isKeyOnActivator").GetBool(keyOnPlate));
  EXPECT_TRUE(keyOnPlate);
  double keyX = 0;
  ASSERT_TRUE(level.Root().Get("HoneyDragPuzzleData").Get("puzzleKeyPosition").Get("x").GetDouble(keyX));
  EXPECT_NEAR(keyX, 11.5, 0.4) << "the key lies on its plate";
  ASSERT_TRUE(level.Root().Get("HoneyDragPuzzleData").Get("isDragPuzzleLeftClickBarrierActive").GetBool(wayBackShut));
  EXPECT_TRUE(wayBackShut) << "saved after the step ride, which shuts the way back down";
  ASSERT_TRUE(level.Root().Get("BeehiveGatePuzzleData").Get("isGatePuzzleSolved").GetBool(gateSolved));
  EXPECT_TRUE(gateSolved);
  const std::string text = beehive_test::ReadFile(dir.path() / "log.txt");
  std::size_t at = 0;
  for (const char* line : {"ChatTrigger entered", "Playing clip 'MiscSFX_InteractiveCreature",
                           "Beehive Beginning Level data saved!", "Playing clip 'PuzzleActionsSFX_PuzzleItemInSlot",
                           "Hero on platform", "Is on platform: False", "Beehive Beginning Level data saved!",
                           "Playing clip 'BeehivePropsSFX_PillarBridgeActivating", "Pillar Collision enter",
                           "Playing clip 'PuzzleActionsSFX_PuzzleItemPops", "Rotator Activating stuff",
                           "Puzzle is solved, isGatePuzzleSolved = True", "Beehive Beginning Level data saved!",
                           "Playing clip 'MiscSFX_Portal", "Loading scene: lvl_beehiveShaftConveyorLvl_background"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

// The beginning level from the end of the bridge to the exit by taps and drags: the mini hives, the
// handle and the blue hand, the gate and its rotator, the last check point; the shaft loads, and the
// level file of the last check point holds both puzzles solved.
TEST(LevelPlaythrough, TheBeginningLevelEndsInTheShaftWithItsPuzzlesSolved) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(RunPlaythrough("lvl_beehiveBeginningLvl_plateau", dir));
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dir.path() / "end.json"), error)) << error;
  EXPECT_EQ(SceneNames(doc.Root()),
            (std::vector<std::string>{"lvl_beehiveShaftConveyorLvl", "UI", "lvl_beehiveShaftConveyorLvl_background"}));
  EXPECT_TRUE(Active(doc.Root().Get("objects"), "Hero")) << "the hero stands in the shaft";

  eng::JsonDoc level;
  const fs::path levelFile = dir.path() / "data" / "lvl_beehiveBeginningLvl_save.save";
  ASSERT_TRUE(level.Parse(beehive_test::ReadFile(levelFile), error)) << levelFile << ": " << error;
  bool keyOnPlate = false, gateSolved = false;
  ASSERT_TRUE(level.Root().Get("HoneyDragPuzzleData").Get("isKeyOnActivator").GetBool(keyOnPlate));
  EXPECT_TRUE(keyOnPlate);
  ASSERT_TRUE(level.Root().Get("BeehiveGatePuzzleData").Get("isGatePuzzleSolved").GetBool(gateSolved));
  EXPECT_TRUE(gateSolved);
  const std::string text = beehive_test::ReadFile(dir.path() / "log.txt");
  std::size_t at = 0;
  for (const char* line : {"Playing clip 'PuzzleActionsSFX_PuzzleItemPops", "Rotator Activating stuff",
                           "gateGoesUpSFX playing GateGoesUp", "Puzzle is solved, isGatePuzzleSolved = True",
                           "Beehive Beginning Level data saved!", "Playing clip 'MiscSFX_Portal",
                           "Loading scene: lvl_beehiveShaftConveyorLvl_background"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

// The fields of the first behaviour of that type on the dumped object at path (missing when absent).
eng::JsonView Fields(eng::JsonView objects, const std::string& path, const std::string& type) {
  for (std::size_t i = 0; i < objects.Size(); ++i) {
    std::string p;
    if (!objects.At(i).Get("path").GetString(p) || p != path) continue;
    eng::JsonView list = objects.At(i).Get("behaviours");
    for (std::size_t k = 0; k < list.Size(); ++k) {
      std::string t;
      if (list.At(k).Get("type").GetString(t) && t == type) return list.At(k);
    }
  }
  return objects.Get("no such behaviour");
}

double Number(eng::JsonView v) {
  double d = std::nan("");
  v.GetDouble(d);
  return d;
}

// The dumped world position of the object at path (NaN when it is not there).
double PositionOf(eng::JsonView objects, const std::string& path, std::size_t axis) {
  for (std::size_t i = 0; i < objects.Size(); ++i) {
    std::string p;
    if (objects.At(i).Get("path").GetString(p) && p == path) return Number(objects.At(i).Get("position").At(axis));
  }
  return std::nan("");
}

// The shaft's lower floor played from its spawn by taps and a double tap: the bee is freed from its jar
// and flown, Vezuviza pushed off its track stays frozen, the bee ball swings the lever, lift 3 comes down
// and carries the hero up to floor 2, whose check point saves it all.
TEST(LevelPlaythrough, TheShaftsLowerFloorEndsAtopLiftThreeWithTheBeeFreedAndFlown) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(RunPlaythrough("lvl_beehiveShaftConveyorLvl-lower", dir));
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dir.path() / "end.json"), error)) << error;
  eng::JsonView objects = doc.Root().Get("objects");
  EXPECT_EQ(SceneNames(doc.Root()),
            (std::vector<std::string>{"lvl_beehiveShaftConveyorLvl", "UI", "lvl_beehiveShaftConveyorLvl_background"}));
  ASSERT_TRUE(Active(objects, "Hero"));
  EXPECT_GT(PositionOf(objects, "Hero", 0), 26.6) << "off the lift, on floor 2";
  EXPECT_NEAR(PositionOf(objects, "Hero", 1), 7.0, 0.1) << "standing on floor 2";
  bool upperCamera = false;
  EXPECT_TRUE(Fields(objects, "FollowCameraUpper", "VirtualCamera").Get("enabled").GetBool(upperCamera));
  EXPECT_TRUE(upperCamera) << "the ride up swapped to floor 2's camera";
  std::string body;
  EXPECT_TRUE(Fields(objects, "Vezuviza", "Rigidbody2D").Get("fields").Get("bodyType").GetString(body));
  EXPECT_EQ(body, "Static") << "Vezuviza froze once pushed off its track";
  EXPECT_FALSE(Active(objects, "Bugs/Bug2")) << "the tapped bug popped";
  EXPECT_TRUE(Active(objects, "Bugs/Bug1"));

  const fs::path data = dir.path() / "data";
  eng::JsonDoc companion;
  ASSERT_TRUE(companion.Parse(beehive_test::ReadFile(data / "companion_save.save"), error)) << error;
  eng::JsonView bee = companion.Root().Get("CompanionData");
  bool active = false, withHero = false, parked = true;
  std::string name;
  ASSERT_TRUE(bee.Get("isActive").GetBool(active) && bee.Get("isWithHero").GetBool(withHero) &&
              bee.Get("isStatic").GetBool(parked) && bee.Get("companionName").GetString(name));
  EXPECT_TRUE(active) << "the bee was freed";
  EXPECT_TRUE(withHero) << "and called back by the walk";
  EXPECT_FALSE(parked);
  EXPECT_EQ(name, "Companion");
  EXPECT_GT(Number(bee.Get("currentPosition").Get("y")), 7.0) << "it rode up with the hero";

  eng::JsonDoc level;
  ASSERT_TRUE(level.Parse(beehive_test::ReadFile(data / "lvl_beehiveShaftConveyorLvl_save.save"), error)) << error;
  const double vezuvizaX = Number(level.Root().Get("VezuvizaData").Get("vezuvizaPosition").Get("x"));
  EXPECT_GT(vezuvizaX, 20.5) << "pushed off its track (it starts at 15)";
  EXPECT_LT(vezuvizaX, 22.5) << "and frozen short of the lift";
  eng::JsonView lift = level.Root().Get("BeehiveEscalatorData");
  EXPECT_NEAR(Number(lift.Get("escalatorPlatformPosition").Get("y")), 6.75, 0.05) << "lift 3 stands at floor 2";
  EXPECT_NEAR(Number(lift.Get("switchActivatorRotation")), 60, 1) << "the bee ball swung the lever";

  const std::string text = beehive_test::ReadFile(dir.path() / "log.txt");
  std::size_t at = 0;
  for (const char* line : {"Playing clip 'MiscSFX_JarBreak", "Playing clip 'UI_SFX_PopupOpen", "Fly tag clicked",
                           "Moving right", "Playing clip 'VezuvizaSFX_BeeBallHit", "Escalator goes to + (25.50, -3.25",
                           "Escalator arived + (25.50, -3.25", "Hero on platform", "Escalator arived + (25.50, 6.75",
                           "Beehive Shaft Conveyor Level data saved!"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

// The whole shaft played from its spawn by taps, double taps and drags: after the lower floor, the cog
// pushed into its slot runs the conveyor, Dorur plugs the toggle switch, the parked bee lets the wall's
// bricks be pulled and the fish leap off onto the belt, the toggle frees the bee, lift 4 carries the hero
// up and the hive top takes the bee; the portal loads the sub-level. The shaft file holds the solved state.
TEST(LevelPlaythrough, TheShaftPlaysFromItsSpawnToTheSubLevelWithItsPuzzlesSolved) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(RunPlaythrough("lvl_beehiveShaftConveyorLvl", dir));
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dir.path() / "end.json"), error)) << error;
  EXPECT_EQ(SceneNames(doc.Root()), (std::vector<std::string>{"lvl_beehiveSubLvl", "UI", "lvl_beehiveSubLvl_background"}));
  EXPECT_TRUE(Active(doc.Root().Get("objects"), "Hero")) << "the hero stands in the sub-level";

  const fs::path data = dir.path() / "data";
  eng::JsonDoc level;
  ASSERT_TRUE(level.Parse(beehive_test::ReadFile(data / "lvl_beehiveShaftConveyorLvl_save.save"), error)) << error;
  eng::JsonView root = level.Root();
  bool fishSolved = false, placed = false, running = false, plugged = false, toggled = false, released = false,
       cogGround = true;
  ASSERT_TRUE(root.Get("FishData").Get("isFishPuzzleSolved").GetBool(fishSolved));
  ASSERT_TRUE(root.Get("BeehiveConveyorData").Get("isActivatorPlaced").GetBool(placed));
  ASSERT_TRUE(root.Get("BeehiveConveyorData").Get("isConveyorActivated").GetBool(running));
  ASSERT_TRUE(root.Get("BeehiveConveyorData").Get("isSwitchActivatorGroundActive").GetBool(cogGround));
  ASSERT_TRUE(root.Get("BeehiveShaftToggleSwitchData").Get("isActivatorEnabled").GetBool(plugged));
  ASSERT_TRUE(root.Get("BeehiveShaftToggleSwitchData").Get("isSwitchToggled").GetBool(toggled));
  ASSERT_TRUE(root.Get("BeehiveShaftToggleSwitchData").Get("isBeeReleased").GetBool(released));
  EXPECT_TRUE(fishSolved) << "the fish rode off the belt";
  EXPECT_GT(Number(root.Get("FishData").Get("fishPosition").Get("x")), 46.6) << "past the belt's exit area";
  EXPECT_TRUE(placed) << "the cog sits in its slot";
  EXPECT_FALSE(cogGround) << "and left its ground";
  EXPECT_TRUE(running) << "the conveyor runs";
  EXPECT_TRUE(plugged) << "Dorur plugged the toggle's activator";
  EXPECT_TRUE(toggled);
  EXPECT_TRUE(released) << "the toggle freed the bee";

  eng::JsonDoc companion;
  ASSERT_TRUE(companion.Parse(beehive_test::ReadFile(data / "companion_save.save"), error)) << error;
  bool beeActive = true, parked = false;
  ASSERT_TRUE(companion.Root().Get("CompanionData").Get("isActive").GetBool(beeActive));
  ASSERT_TRUE(companion.Root().Get("CompanionData").Get("isStatic").GetBool(parked));
  EXPECT_FALSE(beeActive) << "the hive top took the bee";
  EXPECT_TRUE(parked);

  const std::string text = beehive_test::ReadFile(dir.path() / "log.txt");
  std::size_t at = 0;
  for (const char* line : {"Escalator arived + (25.50, 6.75", "Switch activator entered", "Texture is moving",
                           "Bee inside jar", "Dorur's timeline plays", "Wall got confirmation that brick 33 is moving",
                           "Fish jumps", "Fish puzzle solved (fish controller) = True", "Hero on platform",
                           "Escalator arived + (56.20, 16.75", "Panel should disable",
                           "Beehive Shaft Conveyor Level data saved!", "Loading scene: lvl_beehiveSubLvl_background",
                           "Hero Activated!"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

}  // namespace
