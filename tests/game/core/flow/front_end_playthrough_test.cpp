// The front end's playthroughs run from outside as a player's session: the beehive command, headless, on
// a copy of the playthrough's start folder, with its script of taps and keys; the state dump and the
// log tell where play ended.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Playthrough {
  const char* name;
  std::vector<std::string> scenes;    // loaded at the end, in order
  std::vector<std::string> logLines;  // in this order
};

bool Active(eng::JsonView objects, const std::string& path) {
  for (std::size_t i = 0; i < objects.Size(); ++i) {
    std::string p;
    bool active = false;
    if (objects.At(i).Get("path").GetString(p) && p == path) return objects.At(i).Get("active").GetBool(active) && active;
  }
  return false;
}

// Runs tests/playthrough/<name> in dir: its start files copied into dir/data; the end state in
// dir/end.json and the log in dir/log.txt.
void RunPlaythrough(const std::string& name, const beehive_test::TempDir& dir) {
  const fs::path source = fs::path(BEEHIVE_TEST_DATA).parent_path() / "playthrough" / name;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  for (const auto& e : fs::directory_iterator(source / "start"))
    if (e.path().extension() == ".save") fs::copy_file(e.path(), data / e.path().filename());
  const fs::path dump = dir.path() / "end.json", log = dir.path() / "log.txt";
  const std::string cmd = "cd '" + dir.path().string() + "' && SDL_AUDIODRIVER=dummy '" BEEHIVE_EXE
                          "' --headless --data-dir '" + data.string() + "' --script '" + (source / "script.json").string() +
                          "' --dump-state '" + dump.string() + "' --log '" + log.string() + "' > out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

std::vector<std::string> SceneNames(eng::JsonView root) {
  std::vector<std::string> scenes;
  eng::JsonView list = root.Get("scenes");
  for (std::size_t i = 0; i < list.Size(); ++i) {
    std::string n;
    list.At(i).Get("name").GetString(n);
    scenes.push_back(n);
  }
  return scenes;
}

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

// The beginning level played from its spawn by taps, double taps and drags, past the honey puzzle:
// the level file of the second check point holds the key on its plate. (The way on from there, the
// step ride, plateau and bridge, ends where the plateau playthrough below starts.)
TEST(LevelPlaythrough, TheBeginningLevelFromItsSpawnSolvesTheHoneyPuzzle) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(RunPlaythrough("lvl_beehiveBeginningLvl", dir));
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dir.path() / "end.json"), error)) << error;
  EXPECT_TRUE(Active(doc.Root().Get("objects"), "Hero")) << "the hero stands in the level";

  eng::JsonDoc level;
  const fs::path levelFile = dir.path() / "data" / "lvl_beehiveBeginningLvl_save.save";
  ASSERT_TRUE(level.Parse(beehive_test::ReadFile(levelFile), error)) << levelFile << ": " << error;
  bool keyOnPlate = false;
  ASSERT_TRUE(level.Root().Get("HoneyDragPuzzleData").Get("isKeyOnActivator").GetBool(keyOnPlate));
  EXPECT_TRUE(keyOnPlate);
  double keyX = 0;
  ASSERT_TRUE(level.Root().Get("HoneyDragPuzzleData").Get("puzzleKeyPosition").Get("x").GetDouble(keyX));
  EXPECT_NEAR(keyX, 11.5, 0.4) << "the key lies on its plate";
  const std::string text = beehive_test::ReadFile(dir.path() / "log.txt");
  std::size_t at = 0;
  for (const char* line : {"ChatTrigger entered", "Playing clip 'MiscSFX_InteractiveCreature",
                           "Playing clip 'PuzzleActionsSFX_PuzzleItemInSlot", "Beehive Beginning Level data saved!"}) {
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

}  // namespace
