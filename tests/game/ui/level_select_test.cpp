// The start-over panel a player meets back on the main menu, played through the real menu: its level
// select opens the levels the save files say the player has reached (the saved one goes on where it
// was saved, another starts fresh with the files a hero coming into it from the level before brings),
// and "Start over" starts a new game keeping the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/script.h"
#include "engine/platform/script_player.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/companion/companion_manager.h"
#include "game/core/flow/beehive_scene_manager.h"
#include "game/core/flow/game_manager.h"
#include "game/mechanisms/toggle_switch_controller.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/persistence/saved_progress.h"
#include "game/puzzles/fish_controller.h"
#include "game/ui/level_select.h"
#include "support/game_harness.h"
#include "support/locked_folder.h"

namespace {

using beehive::GameManager;
using beehive::SaveType;

const std::string kPanel = "Systems/GameManager/StartOverPanel";
const std::string kGrid = kPanel + "/Box/Levels/Grid/LevelButton ";

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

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
  // The files of a player who played the whole game to the finish and back to the menu (as the
  // whole-game playthrough leaves them), then went on in `savedLevel`, with music off and German chosen.
  void FinishedGame(const std::string& savedLevel) {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(fs::path(BEEHIVE_TEST_DATA) / "level_select" / "finished"))
      fs::copy_file(e.path(), data.path() / e.path().filename(), fs::copy_options::overwrite_existing);
    beehive_test::WriteFile(beehive_test::DataFile(data, "/game_save.save"), beehive_test::GameJson(savedLevel));
    beehive_test::WriteFile(beehive_test::DataFile(data, "/settings_save.save"),
                            beehive_test::SettingsJson("GameSettingsData", false, true, "de"));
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

// A level opened from the level select of a player who finished the game, not the one the game file
// goes on in: it starts as a hero coming into it through the exit of the level before finds it.
struct FreshStart {
  int button;
  const char* level;
  const char* savedLevel;
  enum Bee { kNoBee, kInItsJar, kCaughtAway, kWithHero } bee;
};

class OpenFresh : public StartOverPanel, public ::testing::WithParamInterface<FreshStart> {};

const char* const kLevels[] = {"lvl_beehiveBeginningLvl", "lvl_beehiveShaftConveyorLvl", "lvl_beehiveSubLvl",
                               "lvl_beehiveFinish"};

beehive::CompanionManager* Bee(beehive_test::GameRun& game) {
  eng::Object* bee = game.Level() ? game.Level()->companionObject.get() : nullptr;
  return bee ? bee->GetBehaviour<beehive::CompanionManager>() : nullptr;
}

TEST_P(OpenFresh, TheLevelStartsAsItsArrivalWithTheBeeItNeedsAndNoneOfItsOldProgress) {
  const FreshStart& c = GetParam();
  FinishedGame(c.savedLevel);
  BackToTheMenu();
  ASSERT_EQ(select->reached(), 4u);
  ASSERT_TRUE(game->TapUi(kGrid + std::to_string(c.button)));
  ASSERT_TRUE(game->WaitPlayable(20));
  ASSERT_NE(game->world().GetSceneByName(c.level), nullptr);

  // The hero at the level's arrival point, its file saying it came in from another level.
  const eng::Vec3 spawn = game->Level()->heroSpawnPoint->position();
  EXPECT_NEAR(game->Hero()->position().x, spawn.x, 0.5f);
  EXPECT_NEAR(game->Hero()->position().y, spawn.y, 0.5f);
  EXPECT_EQ(nlohmann::json::parse(beehive_test::ReadSave(SaveType::Hero))["HeroData"]["isEnteringNewLevel"], true);
  // A game left now goes on in this level; its own file of the earlier visit is gone, the others stay.
  EXPECT_EQ(nlohmann::json::parse(beehive_test::ReadSave(SaveType::Game))["SceneSaveData"]["SceneID"], c.level);
  for (const char* level : kLevels) {
    const auto file = beehive::LevelSaveType(level);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(beehive_test::SaveExists(*file), std::string(level) != c.level) << level;
  }
  ExpectSettingsKept();

  beehive::CompanionManager* bee = Bee(*game);
  switch (c.bee) {
    case FreshStart::kNoBee:
      EXPECT_EQ(bee, nullptr) << "the first level has no companion";
      EXPECT_FALSE(beehive::BeehiveSceneManager::isGatePuzzleSolved) << "the gate is shut again";
      break;
    case FreshStart::kInItsJar:
      ASSERT_NE(bee, nullptr);
      EXPECT_FALSE(bee->object().activeSelf()) << "the bee waits in its jar";
      EXPECT_TRUE(Shown(*game, "lvl_beehiveShaftConveyorLvl:RovedJar/Jar"));
      EXPECT_FALSE(beehive::FishController::isFishPuzzleSolved);
      EXPECT_FALSE(beehive::ToggleSwitchController::isBeeReleased);
      break;
    case FreshStart::kCaughtAway:
      ASSERT_NE(bee, nullptr);
      EXPECT_FALSE(bee->object().activeSelf()) << "the hive top took the bee: it shows up jarred by the cage";
      EXPECT_TRUE(bee->isCompanionStatic) << "parked until its jar bursts";
      EXPECT_TRUE(Shown(*game, "lvl_beehiveSubLvl:Cage/CageBars"));
      EXPECT_TRUE(Shown(*game, "lvl_beehiveSubLvl:RovedJar/Jar"));
      break;
    case FreshStart::kWithHero: {
      ASSERT_NE(bee, nullptr);
      EXPECT_TRUE(bee->object().activeInHierarchy());
      EXPECT_TRUE(bee->isCompanionActive);
      EXPECT_TRUE(bee->isCompanionWithHero);
      EXPECT_FALSE(bee->isCompanionStatic);
      const eng::Vec3 slot = game->HeroState()->companionSlot->position();
      const eng::Vec3 at = bee->object().position();
      EXPECT_LT(std::hypot(at.x - slot.x, at.y - slot.y), 0.3f) << "the bee arrives at the hero's side";
      EXPECT_TRUE(Shown(*game, "UI:UI/HUD/Top/ControlPanel")) << "the hero/bee panel, as the bee's release showed it";
      EXPECT_TRUE(Shown(*game, "lvl_beehiveFinish:ThroneBarrier"));
      EXPECT_TRUE(Shown(*game, "lvl_beehiveFinish:WaxSeal"));
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, OpenFresh,
                         ::testing::Values(FreshStart{1, kLevels[0], kLevels[3], FreshStart::kNoBee},
                                           FreshStart{2, kLevels[1], kLevels[3], FreshStart::kInItsJar},
                                           FreshStart{3, kLevels[2], kLevels[3], FreshStart::kCaughtAway},
                                           FreshStart{4, kLevels[3], kLevels[1], FreshStart::kWithHero}),
                         [](const auto& info) { return std::string(info.param.level); });

// The finish opened fresh is played to its end by the taps of its own playthrough (timed from the moment
// the level is playable, as there), back to the menu; "Start over" there begins a new game that keeps
// the settings and the finished-game file.
TEST_F(StartOverPanel, TheFinishOpenedFromTheLevelSelectPlaysToItsEndAndStartOverKeepsTheSettings) {
  namespace fs = std::filesystem;
  const fs::path playthrough = fs::path(BEEHIVE_TEST_DATA).parent_path() / "playthrough" / "lvl_beehiveFinish";
  eng::Script script;
  std::string error;
  ASSERT_TRUE(eng::LoadScript((playthrough / "script.json").string(), script, error)) << error;
  double playableThere = 0;
  {
    beehive_test::DataFolder own;
    for (const auto& e : fs::directory_iterator(playthrough / "start"))
      fs::copy_file(e.path(), own.path() / e.path().filename());
    beehive_test::GameRun there(own);
    ASSERT_TRUE(there.started());
    ASSERT_TRUE(there.WaitPlayable());
    playableThere = there.app().clock();
  }

  FinishedGame("lvl_beehiveShaftConveyorLvl");
  BackToTheMenu();
  ASSERT_TRUE(game->TapUi(kGrid + "4"));
  ASSERT_TRUE(game->WaitPlayable(20));
  ASSERT_NE(game->world().GetSceneByName("lvl_beehiveFinish"), nullptr);
  const double shift = game->app().clock() - playableThere;
  beehive_test::GameRun& run = *game;
  eng::ScriptPlayer player(script, run.app().input(), [&run](const eng::ScriptPoint& p, eng::Vec2& screen, std::string& why) {
    if (p.kind == eng::ScriptPoint::Kind::Screen) {
      screen = p.xy;  // headless, the script's screen is the game's
      return true;
    }
    eng::Vec2 at = p.xy;
    if (p.kind == eng::ScriptPoint::Kind::Object) {
      eng::Object* o = run.Find(p.object);
      if (!o || !o->activeInHierarchy()) {
        why = "no active object " + p.object;
        return false;
      }
      at = run.PointOf(*o);
    }
    screen = run.ScreenOf(at);
    return true;
  });
  eng::log::Capture log;
  std::vector<eng::ScriptPlayer::Output> outputs;
  bool quit = false;
  while (!quit && game->app().clock() - shift < script.EndTime() + 1) {
    player.Advance(game->app().clock() - shift, outputs, quit);
    ASSERT_TRUE(game->Frame());
  }
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 0u) << Joined(log.Texts());
  ASSERT_NE(game->world().GetSceneByName("MainMenu"), nullptr) << "the finish's portal leads home";
  ASSERT_TRUE(Shown(*game, kPanel));
  EXPECT_TRUE(beehive_test::SaveExists(SaveType::BeehiveFinish));
  const auto companion = nlohmann::json::parse(beehive_test::ReadSave(SaveType::Companion))["CompanionData"];
  EXPECT_EQ(companion["isActive"], true) << "the bee came along to the end";
  EXPECT_EQ(companion["isWithHero"], true);

  ASSERT_TRUE(game->TapUi(kPanel + "/Box/BtnStartOver"));
  ASSERT_TRUE(game->StepUntil([&] { return GameManager::isNewGame && Shown(*game, "UI:UI/HUD/Bottom/BtnSkip"); }, 15));
  for (SaveType gone : {SaveType::Game, SaveType::Hero, SaveType::Companion, SaveType::ControlActivatorsPanel,
                        SaveType::BeehiveBeginningLvl, SaveType::BeehiveShaftConveyorLvl, SaveType::BeehiveSubLvl})
    EXPECT_FALSE(beehive_test::SaveExists(gone)) << beehive::SaveTypeName(gone);
  EXPECT_TRUE(beehive_test::SaveExists(SaveType::BeehiveFinish)) << "the game was finished once: every level stays open";
  ExpectSettingsKept();
}

// Left before its first check point, a level opened fresh goes on there at the next start, with the
// files it was opened with: the finish, with the bee at the hero's side.
TEST_F(StartOverPanel, ALevelOpenedFreshAndLeftAtOnceGoesOnThereAtTheNextStart) {
  FinishedGame("lvl_beehiveShaftConveyorLvl");
  BackToTheMenu();
  ASSERT_TRUE(game->TapUi(kGrid + "4"));
  ASSERT_TRUE(game->WaitPlayable(20));
  game.reset();

  game = std::make_unique<beehive_test::GameRun>(data);
  ASSERT_TRUE(game->started());
  ASSERT_TRUE(game->WaitPlayable());
  EXPECT_NE(game->world().GetSceneByName("lvl_beehiveFinish"), nullptr);
  EXPECT_NEAR(game->Hero()->position().x, game->Level()->heroSpawnPoint->position().x, 0.5f);
  beehive::CompanionManager* bee = Bee(*game);
  ASSERT_NE(bee, nullptr);
  EXPECT_TRUE(bee->isCompanionActive && bee->isCompanionWithHero && !bee->isCompanionStatic);
  ExpectSettingsKept();
}

// Levels not reached stay shut, whatever is pressed.
TEST_F(StartOverPanel, LevelsNotReachedCannotBeOpened) {
  Files("lvl_beehiveBeginningLvl", {"/lvl_beehiveBeginningLvl_save.save"});
  BackToTheMenu();
  EXPECT_EQ(select->reached(), 1u);
  for (int level = 2; level <= 4; ++level) {
    EXPECT_FALSE(Open(level)) << level;
    ASSERT_TRUE(game->TapUi(kGrid + std::to_string(level)));
    game->Seconds(1);
    EXPECT_TRUE(Shown(*game, kPanel)) << level;
    EXPECT_EQ(game->world().GetSceneByName(kLevels[level - 1]), nullptr) << level;
  }
  EXPECT_EQ(nlohmann::json::parse(beehive_test::ReadSave(SaveType::Game))["SceneSaveData"]["SceneID"],
            "lvl_beehiveBeginningLvl") << "nothing was prepared";
}

// Files that cannot be written (a full or locked disk) start nothing: the panel shows again and the
// saved game is as it was, every file untouched.
TEST_F(StartOverPanel, ALevelWhoseFilesCannotBeWrittenLeavesTheSavedGameAsItWas) {
  FinishedGame("lvl_beehiveShaftConveyorLvl");
  BackToTheMenu();
  const std::string gameFile = beehive_test::ReadSave(SaveType::Game);
  const std::string companion = beehive_test::ReadSave(SaveType::Companion);
  eng::log::Capture log;
  {
    beehive_test::LockedFolder locked(data.path().string());
    if (!locked.ok()) GTEST_SKIP() << "the data folder cannot be locked here";
    ASSERT_TRUE(game->TapUi(kGrid + "4"));
    ASSERT_TRUE(game->StepUntil([&] { return log.Contains(eng::LogLevel::Error, "could not start lvl_beehiveFinish"); }, 10));
  }
  ASSERT_TRUE(game->StepUntil([&] { return Shown(*game, kPanel); }, 5)) << "back on the start-over panel";
  game->Seconds(2);
  EXPECT_NE(game->world().GetSceneByName("MainMenu"), nullptr);
  EXPECT_EQ(game->world().GetSceneByName("lvl_beehiveFinish"), nullptr);
  EXPECT_EQ(beehive_test::ReadSave(SaveType::Game), gameFile);
  EXPECT_EQ(beehive_test::ReadSave(SaveType::Companion), companion);
  EXPECT_TRUE(beehive_test::SaveExists(SaveType::BeehiveFinish));
  ASSERT_TRUE(game->TapUi(kPanel + "/Box/BtnContinue"));
  ASSERT_TRUE(game->WaitPlayable(20));
  EXPECT_NE(game->world().GetSceneByName("lvl_beehiveShaftConveyorLvl"), nullptr) << "Continue goes on as before";
}

}  // namespace
