// A new game (and the progress reset that starts one): which files go, which stay, what it logs.
#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "game/core/flow/game_manager.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/core/flow/ui_manager.h"

namespace {

using beehive::GameManager;
using beehive::SaveType;

// The save types a reset must delete. Together with kKept they cover exactly the files SetUp
// writes, so a type added to SetUp needs a place in one of the two lists.
const std::vector<SaveType> kProgress = {SaveType::Game,
                                         SaveType::Hero,
                                         SaveType::Companion,
                                         SaveType::ControlActivatorsPanel,
                                         SaveType::BeehiveBeginningLvl,
                                         SaveType::BeehiveShaftConveyorLvl,
                                         SaveType::BeehiveSubLvl};
// BeehiveFinish stays although it belongs to the beehive like the deleted level files.
const std::vector<SaveType> kKept = {SaveType::GameSettings, SaveType::GameDefaultSettings, SaveType::BeehiveFinish};

// Continues in the sub level with every file present, then presses the reset button.
class NewGameTest : public ::testing::Test {
 protected:
  // The files must exist before Startup is loaded, because the start reads them and continues in
  // the scene the game file names. A failed assertion here keeps the test body from running.
  void SetUp() override {
    // Differs from the default settings in music, sound and language, so a reset that copied the
    // defaults over the player's choices would be noticed.
    beehive_test::WriteSave(SaveType::GameSettings, beehive_test::SettingsJson("GameSettingsData", false, false, "de"));
    beehive_test::WriteSave(SaveType::GameDefaultSettings, beehive_test::SettingsJson("GameDefaultSettingsData", true, true, "en"));
    beehive_test::WriteSave(SaveType::Game, beehive_test::GameJson("lvl_beehiveSubLvl"));
    for (SaveType t : {SaveType::Hero, SaveType::Companion, SaveType::ControlActivatorsPanel,
                       SaveType::BeehiveBeginningLvl, SaveType::BeehiveShaftConveyorLvl, SaveType::BeehiveSubLvl,
                       SaveType::BeehiveFinish})
      beehive_test::WriteSave(t, "{}");
    g->LoadScene("Startup");
    g.Seconds(4);
    ASSERT_EQ(g->activeScene()->name, "lvl_beehiveSubLvl");
    // Loaded additively, so the level stays while the test gains the UIManager it calls.
    ASSERT_NE(g->LoadSceneFromText("Hud", R"({"objects": [{"name": "UI", "behaviours": [{"type": "UIManager"}]}]})",
                                         eng::LoadSceneMode::Additive),
              nullptr);
  }
  beehive_test::GameWorld g;
};

TEST_F(NewGameTest, ResetDeletesExactlyTheProgressFilesAndKeepsTheSettings) {
  eng::log::Capture log;
  beehive::UIManager::instance()->ResetProgress();
  EXPECT_TRUE(GameManager::isNewGame);
  // The reset deletes first and then waits two seconds. At 1.5 seconds the files must already be
  // gone although the wait is still running.
  g.Seconds(1.5f);
  for (SaveType t : kProgress) EXPECT_FALSE(beehive_test::SaveExists(t)) << beehive::SaveTypeName(t);
  for (SaveType t : kKept) EXPECT_TRUE(beehive_test::SaveExists(t)) << beehive::SaveTypeName(t);
  g.Seconds(3);
  EXPECT_EQ(g->activeScene()->name, "MainMenu") << "a new game opens on the menu";
  EXPECT_EQ(g->GetSceneByName("lvl_beehiveSubLvl"), nullptr);
  // The extra parentheses are needed: the preprocessor would otherwise split the braced list at
  // its commas into several macro arguments.
  EXPECT_EQ(beehive_test::ReadSettings(SaveType::GameSettings, "GameSettingsData"), (beehive_test::Settings{false, false, "de", true}));
  auto* settings = GameManager::instance()->settingsSaveManager.get();
  EXPECT_FALSE(settings->isMusicOn) << "the music and sound choices survive a reset";
  EXPECT_FALSE(settings->isSoundOn);
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Starting new game in the Game Manager", "Progress reset",
                                          "Reset game: Files deleted", "Reset game: 2 sec passed",
                                          "Reset game: game reset"}));
  EXPECT_FALSE(log.Contains("Reset game: Beehive lvl data still exists"));
}

TEST_F(NewGameTest, ALevelFileWrittenAgainDuringTheWaitIsReported) {
  eng::log::Capture log;
  GameManager::instance()->StartNewGame();
  g.Seconds(1.5f);
  // Makes sure the deletion is over. A file written earlier would be deleted with the rest, and
  // there would be nothing to report.
  ASSERT_TRUE(log.Contains("Reset game: Files deleted"));
  beehive_test::WriteSave(SaveType::BeehiveBeginningLvl, "{}");
  // Carries the run past the two-second mark, where the level data is looked for again. The reset
  // still finishes after reporting it.
  g.Seconds(3);
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Reset game: 2 sec passed", "Reset game: Beehive lvl data still exists",
                                          "Reset game: game reset"}));
}

}  // namespace
