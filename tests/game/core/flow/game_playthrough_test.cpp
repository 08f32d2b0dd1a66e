// The whole game as a player meets it: one run of the beehive command, headless, from an empty data folder,
// by taps, double taps, drags and keys only: the main menu, the intro skipped, the chapter popup's Play, the
// four levels one after another on the files each leaves for the next, the finish's portal and the main
// menu's start-over panel. The script is stitched from the per-level playthroughs by
// tools/playthrough_stitch.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/playthrough.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(GamePlaythrough, ANewGamePlaysThroughAllFourLevelsBackToTheMainMenu) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(beehive_test::RunPlaythrough("game", dir));
  const fs::path data = dir.path() / "data";
  const std::string text = beehive_test::ReadFile(dir.path() / "log.txt");

  EXPECT_EQ(beehive_test::LevelsOpened(text), beehive_test::GameLevels());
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
  beehive_test::ExpectTheGameFinished(data, dir.path() / "end.json", text);
}

}  // namespace
