// The start-over panel a player meets back on the main menu, played through the real menu: its level
// select opens the levels the save files say the player has reached (the saved one goes on where it
// was saved, another starts from its beginning), and "Start over" starts a new game keeping the
// settings.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/flow/game_manager.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/ui/level_select.h"
#include "support/game_harness.h"

namespace {

using beehive::GameManager;
using beehive::SaveType;

const std::string kPanel = "Systems/GameManager/StartOverPanel";
const std::string kGrid = kPanel + "/Box/Levels/Grid/LevelButton ";

bool Shown(beehive_test::GameRun& game, const std::string& path) {
  eng::Object* o = game.Find(path);
  return o && o->activeInHierarchy();
}

class StartOverPanel : public ::testing::Test {
 protected:
  // A player who has saved in `savedLevel`, with music off and German chosen, and the level files given.
  void Files(const std::string& savedLevel, std::initializer_list<const char*> levelFiles) {
    beehive_test::WriteFile(beehive_test::DataFile(data, "/game_save.save"), beehive_test::GameJson(savedLevel));
    beehive_test::WriteFile(beehive_test::DataFile(data, "/settings_save.save"),
                            beehive_test::SettingsJson("GameSettingsData", false, true, "de"));
    for (const char* f : levelFiles) beehive_test::WriteFile(beehive_test::DataFile(data, f), "{}\n");
  }
  // Into the saved level, then back to the menu through the pause menu, as a player goes.
  void BackToTheMenu() {
    game = std::make_unique<beehive_test::GameRun>(data);
    ASSERT_TRUE(game->started()) << game->app().error();
    ASSERT_TRUE(game->WaitPlayable());
    settingsBytes = beehive_test::ReadFile(beehive_test::DataFile(data, "/settings_save.save"));
    game->Key("Escape", true);
    game->Frames(2);
    game->Key("Escape", false);
    ASSERT_TRUE(game->StepUntil([&] { return Shown(*game, "UI:UI/Pause/Panel"); }, 1));
    ASSERT_TRUE(game->TapUi("UI:UI/Pause/Panel/Box/BtnQuitToMenu"));
    ASSERT_TRUE(game->StepUntil([&] { return game->world().GetSceneByName("MainMenu") != nullptr && Shown(*game, kPanel); }, 10));
    game->Frames(2);
    select = game->Get<beehive::LevelSelect>(kPanel + "/Box/Levels");
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->buttons().size(), 4u);
  }
  bool Open(int level) {
    auto* b = game->Get<eng::Button>(kGrid + std::to_string(level));
    return b && b->interactable;
  }
  void ExpectSettingsKept() {
    EXPECT_EQ(beehive_test::ReadFile(beehive_test::DataFile(data, "/settings_save.save")), settingsBytes);
    ASSERT_NE(GameManager::instance()->settingsSaveManager, nullptr);
    EXPECT_FALSE(GameManager::instance()->settingsSaveManager->isMusicOn);
    EXPECT_EQ(GameManager::instance()->settingsSaveManager->language, "de");
  }

  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameRun> game;
  beehive::LevelSelect* select = nullptr;
  std::string settingsBytes;
};

TEST_F(StartOverPanel, OnlyReachedLevelsOpenAndAnotherLevelStartsFromItsBeginning) {
  Files("lvl_beehiveBeginningLvl", {"/lvl_beehiveBeginningLvl_save.save", "/lvl_beehiveShaftConveyorLvl_save.save"});
  BackToTheMenu();
  EXPECT_EQ(beehive_test::ReadFile(beehive_test::DataFile(data, "/lvl_beehiveShaftConveyorLvl_save.save")), "{}\n");
  EXPECT_TRUE(Open(1));
  EXPECT_TRUE(Open(2)) << "its level file is there";
  EXPECT_FALSE(Open(3));
  EXPECT_FALSE(Open(4));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(game->Find(kGrid + std::to_string(i) + "/Label")->GetBehaviour<eng::Text>()->text, std::to_string(i));

  // A level not reached does nothing.
  ASSERT_TRUE(game->TapUi(kGrid + "3"));
  game->Seconds(1);
  EXPECT_TRUE(Shown(*game, kPanel));
  EXPECT_NE(game->world().GetSceneByName("MainMenu"), nullptr);

  // The shaft starts at its spawn with its authored state: its old file and the run's hero are gone.
  ASSERT_TRUE(game->TapUi(kGrid + "2"));
  ASSERT_TRUE(game->WaitPlayable(20));
  EXPECT_NE(game->world().GetSceneByName("lvl_beehiveShaftConveyorLvl"), nullptr);
  EXPECT_FALSE(Shown(*game, kPanel));
  const eng::Vec3 spawn = game->Level()->heroSpawnPoint->position();
  EXPECT_NEAR(game->Hero()->position().x, spawn.x, 0.5f);
  EXPECT_FALSE(beehive_test::SaveExists(SaveType::BeehiveShaftConveyorLvl));
  EXPECT_TRUE(beehive_test::SaveExists(SaveType::BeehiveBeginningLvl)) << "the other levels keep their files";
  ExpectSettingsKept();
}

TEST_F(StartOverPanel, TheSavedLevelGoesOnWhereItWasSaved) {
  Files("lvl_beehiveBeginningLvl", {"/lvl_beehiveBeginningLvl_save.save"});
  beehive_test::WriteFile(beehive_test::DataFile(data, "/hero_save.save"),
                          R"({"HeroData": {"Position": {"x": 6.0, "y": -2.0, "z": 0.0}, "isEnteringNewLevel": false}})");
  BackToTheMenu();
  EXPECT_TRUE(Open(1));
  EXPECT_FALSE(Open(2));
  const std::string hero = beehive_test::ReadFile(beehive_test::DataFile(data, "/hero_save.save"));
  ASSERT_TRUE(game->TapUi(kGrid + "1"));
  ASSERT_TRUE(game->WaitPlayable(20));
  EXPECT_NE(game->world().GetSceneByName("lvl_beehiveBeginningLvl"), nullptr);
  EXPECT_EQ(beehive_test::ReadFile(beehive_test::DataFile(data, "/hero_save.save")), hero) << "nothing was deleted";
  const float savedX = nlohmann::json::parse(hero)["HeroData"]["Position"]["x"].get<float>();
  EXPECT_NEAR(game->Hero()->position().x, savedX + 2, 0.3f) << "where it was saved (two units on)";
  ExpectSettingsKept();
}

TEST_F(StartOverPanel, StartOverBeginsANewGameAndKeepsTheSettings) {
  Files("lvl_beehiveBeginningLvl", {"/lvl_beehiveBeginningLvl_save.save", "/lvl_beehiveFinish_save.save"});
  BackToTheMenu();
  EXPECT_EQ(select->reached(), 4u) << "the finish was reached once: every level opens";
  ASSERT_TRUE(game->TapUi(kPanel + "/Box/BtnStartOver"));
  ASSERT_TRUE(game->StepUntil([&] { return GameManager::isNewGame && Shown(*game, "UI:UI/HUD/Bottom/BtnSkip"); }, 15))
      << "a new game opens on the menu's intro";
  EXPECT_FALSE(Shown(*game, kPanel));
  EXPECT_FALSE(beehive_test::SaveExists(SaveType::Game));
  EXPECT_FALSE(beehive_test::SaveExists(SaveType::Hero));
  EXPECT_FALSE(beehive_test::SaveExists(SaveType::BeehiveBeginningLvl));
  EXPECT_TRUE(beehive_test::SaveExists(SaveType::BeehiveFinish));
  EXPECT_TRUE(beehive_test::SaveExists(SaveType::GameDefaultSettings));
  ExpectSettingsKept();
}

}  // namespace
