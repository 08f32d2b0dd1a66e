// The game as the beehive command runs it: two starts on one data folder, the first a new game and the
// second continuing where a check point saved the game.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "support/game_harness.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/game_start_up.h"
#include "game/persistence/save_system.h"

namespace {

using beehive::SaveType;

// Both starts use the same content and data folder and differ only in their length, 7 and 4
// seconds.
eng::AppOptions Headless(const beehive_test::DataFolder& data, double seconds) {
  eng::AppOptions o;
  o.headless = true;
  o.content = BEEHIVE_CONTENT_DIR;
  o.dataDir = data.path().string();
  o.seconds = seconds;
  return o;
}

// Has no limit of its own and relies on StepFrame returning false at the end of the run, so the
// options must set a length.
void RunUntilEnd(eng::App& app) {
  while (app.StepFrame()) {
  }
}

TEST(RealStart, FirstStartIsANewGameAndTheNextContinuesInTheSavedScene) {
  // Done once, ahead of both starts, since each App loads the game's scenes.
  beehive::GameStartUp::Install();
  beehive_test::DataFolder data;
  {
    eng::log::Capture log;
    eng::App app(Headless(data, 7));
    ASSERT_TRUE(app.Start()) << app.error();
    // Startup is checked before any frame is stepped, as the game moves on from it during the run.
    ASSERT_NE(app.world()->GetSceneByName("Startup"), nullptr);
    RunUntilEnd(app);
    ASSERT_EQ(app.world()->activeScene()->name, "MainMenu") << "a new game opens on the menu";
    EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"GameManager awake on: GameManager", "Game default settings saved!",
                                            "Starting new game in the Game Manager", "Reset game: game reset"}));
    EXPECT_TRUE(beehive_test::SaveExists(SaveType::GameDefaultSettings));
    // Later a check point in the first level saves the game file.
    beehive_test::WriteSave(SaveType::Game, beehive_test::GameJson("lvl_beehiveBeginningLvl"));
    // The first app finishes and is destroyed within this block, so the second start shares
    // nothing with it but the data folder and the process's static state.
    EXPECT_EQ(app.Finish(), eng::kExitOk);
  }
  ASSERT_TRUE(beehive_test::SaveExists(SaveType::Game));
  {
    eng::log::Capture log;
    eng::App app(Headless(data, 4));
    ASSERT_TRUE(app.Start()) << app.error();
    RunUntilEnd(app);
    EXPECT_EQ(app.world()->activeScene()->name, "lvl_beehiveBeginningLvl");
    EXPECT_EQ(app.world()->GetSceneByName("Startup"), nullptr);
    EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"GameManager awake on: GameManager", "Game settings data loaded!",
                                            "Loading last visited scene",
                                            "Loading data.SceneID: lvl_beehiveBeginningLvl", "Game data loaded!"}));
    // The capture in this block is new, so messages from the first start cannot be mistaken for
    // ones from the second.
    EXPECT_FALSE(log.Contains("Game default settings saved!")) << "the default file is written once";
    EXPECT_FALSE(log.Contains("Starting new game in the Game Manager"));
    // The flag is static, so a value left by the first start would show here if continuing did not
    // settle it.
    EXPECT_FALSE(beehive::GameManager::isNewGame);
    EXPECT_EQ(app.Finish(), eng::kExitOk);
  }
}

}  // namespace
