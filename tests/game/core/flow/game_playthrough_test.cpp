// The whole game as a player meets it: one run of the beehive command, headless, from an empty data folder,
// by taps, double taps, drags and keys only: the main menu, the intro skipped, the chapter popup's Play, the
// four levels one after another on the files each leaves for the next, the finish's portal and the main
// menu's start-over panel. The script is stitched from the per-level playthroughs by
// tools/playthrough_stitch.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "support/files.h"
#include "support/playthrough.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

ordered_json ReadJson(const fs::path& file) { return ordered_json::parse(beehive_test::ReadFile(file)); }

// The scenes the run streamed in, in order, named by their "Loading scene: <name>_background" lines (every
// level loads its background once as it opens; a reload or a restart would show as a repeat).
std::vector<std::string> LevelsOpened(const std::string& log) {
  const std::string mark = "Loading scene: ", suffix = "_background";
  std::vector<std::string> levels;
  for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    const std::size_t from = at + mark.size(), end = log.find('\n', from);
    const std::string name = log.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      levels.push_back(name.substr(0, name.size() - suffix.size()));
  }
  return levels;
}

TEST(GamePlaythrough, ANewGamePlaysThroughAllFourLevelsBackToTheMainMenu) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(beehive_test::RunPlaythrough("game", dir));
  const fs::path data = dir.path() / "data";
  const std::string text = beehive_test::ReadFile(dir.path() / "log.txt");

  EXPECT_EQ(LevelsOpened(text), (std::vector<std::string>{"lvl_beehiveBeginningLvl", "lvl_beehiveShaftConveyorLvl",
                                                           "lvl_beehiveSubLvl", "lvl_beehiveFinish"}));
  std::size_t at = 0;
  for (const char* line :
       {"Starting new game in the Game Manager", "This is a new game",
        "Loading scene: lvl_beehiveBeginningLvl_background", "Hero Activated!",
        "Puzzle is solved, isGatePuzzleSolved = True", "Playing clip 'MiscSFX_Portal",
        "Loading scene: lvl_beehiveShaftConveyorLvl_background", "Hero Activated!",
        "Beehive Shaft Conveyor Level data saved!", "Playing clip 'MiscSFX_Portal",
        "Loading scene: lvl_beehiveSubLvl_background", "Hero Activated!", "Beehive sub Level data saved!",
        "Hero arrived. Platform ID = 1", "Playing clip 'MiscSFX_Portal", "Loading scene: lvl_beehiveFinish_background",
        "Hero Activated!", "Playing clip 'UI_SFX_PopupAchievementOpen", "Beehive Finish data saved!",
        "Playing clip 'MiscSFX_Portal"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;

  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dir.path() / "end.json"), error)) << error;
  EXPECT_EQ(beehive_test::SceneNames(doc.Root()), (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(beehive_test::Active(doc.Root().Get("objects"), "Systems/GameManager/StartOverPanel"))
      << "back from the finish, the menu offers to start over";

  // Every level file as the level's last save left it.
  const ordered_json beginning = ReadJson(data / "lvl_beehiveBeginningLvl_save.save");
  EXPECT_EQ(beginning["HoneyDragPuzzleData"]["isKeyOnActivator"], true) << "the key lies on its plate";
  EXPECT_NEAR(beginning["HoneyDragPuzzleData"]["puzzleKeyPosition"]["x"].get<float>(), 11.5f, 0.4f);
  EXPECT_EQ(beginning["BeehiveGatePuzzleData"]["isGatePuzzleSolved"], true);

  const ordered_json shaft = ReadJson(data / "lvl_beehiveShaftConveyorLvl_save.save");
  EXPECT_EQ(shaft["FishData"]["isFishPuzzleSolved"], true) << "the fish rode off the belt";
  EXPECT_EQ(shaft["BeehiveConveyorData"]["isActivatorPlaced"], true) << "the cog sits in its slot";
  EXPECT_EQ(shaft["BeehiveConveyorData"]["isConveyorActivated"], true);
  EXPECT_EQ(shaft["BeehiveShaftToggleSwitchData"]["isActivatorEnabled"], true) << "Dorur plugged the activator";
  EXPECT_EQ(shaft["BeehiveShaftToggleSwitchData"]["isSwitchToggled"], true);
  EXPECT_EQ(shaft["BeehiveShaftToggleSwitchData"]["isBeeReleased"], true) << "the toggle freed the bee";

  // The sub-level's file is its first check point's (the second writes the game file only): the raft
  // shuttling between its shores, for a replay from the spawn.
  const ordered_json raft = ReadJson(data / "lvl_beehiveSubLvl_save.save")["BeehiveLogData"];
  EXPECT_EQ(raft["logID"], 1);
  EXPECT_EQ(raft["isHeroArrived"], false);

  ASSERT_TRUE(fs::exists(data / "lvl_beehiveFinish_save.save")) << "the finish's check points saved";
  // The bee rode with the hero to the royal cell; the portal saved the hero as leaving the level.
  const ordered_json bee = ReadJson(data / "companion_save.save")["CompanionData"];
  EXPECT_EQ(bee["isActive"], true);
  EXPECT_EQ(bee["isWithHero"], true);
  EXPECT_EQ(ReadJson(data / "hero_save.save")["HeroData"]["isEnteringNewLevel"], true);
}

}  // namespace
