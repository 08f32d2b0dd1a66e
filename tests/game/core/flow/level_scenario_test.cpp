// Plays the beehive beginning level from an empty data folder: a new game enters the level, the hero
// walks to the check point, which writes the save files; a second start continues there; the level
// exit leads into the beehive shaft.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_harness.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/scene.h"
#include "game/mechanisms/check_point_trigger.h"

namespace {

using nlohmann::ordered_json;

constexpr eng::Vec2 kCheckPointTap{8.4f, -2.0f};
constexpr float kSpawnX = 5.5f, kGroundY = -3.0f, kPlateauY = 2.0f;

ordered_json Parse(const std::filesystem::path& p) { return ordered_json::parse(beehive_test::ReadFile(p)); }

// The keys of an object in file order.
std::vector<std::string> Keys(const ordered_json& j) {
  std::vector<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

bool AllSaved(const beehive_test::DataFolder& data) {
  for (const char* f : {"/hero_save.save", "/game_save.save", "/settings_controlActivatorsPanel_save.save",
                        "/lvl_beehiveBeginningLvl_save.save"})
    if (!std::filesystem::exists(beehive_test::DataFile(data, f))) return false;
  return true;
}

// Taps ahead of the hero, a few units at a time, until it stands near x.
bool WalkTo(beehive_test::GameRun& game, float x) {
  for (int hop = 0; hop < 8; ++hop) {
    const float at = game.Hero()->position().x;
    if (std::fabs(at - x) < 0.3f) return true;
    const float next = std::fabs(x - at) > 2.5f ? at + (x > at ? 2.5f : -2.5f) : x;
    game.Tap({next, -2.3f});
    game.Seconds(0.4f);  // past the double-tap window
    game.StepUntil([&] { return game.HeroState()->StateName() == "HeroIdle"; }, 5);
  }
  return std::fabs(game.Hero()->position().x - x) < 0.3f;
}

// Every check point's save flow that started has ended (its files written, its messages logged).
bool CheckPointsDone(beehive_test::GameRun& game) {
  for (auto* checkPoint : game.world().FindObjectsOfType<beehive::CheckPointTrigger>())
    if (checkPoint->lastSave().IsValid() && !checkPoint->lastSave().IsDone()) return false;
  return true;
}

void WalkToCheckPoint(beehive_test::GameRun& game, const beehive_test::DataFolder& data) {
  game.Tap(kCheckPointTap);
  ASSERT_TRUE(game.StepUntil([&] { return AllSaved(data) && CheckPointsDone(game); }, 10))
      << "the check point saved nothing";
  game.Seconds(0.2f);
}

TEST(LevelScenario, NewGameEntersTheLevelAndTheCheckPointWritesTheSaveFormat) {
  beehive_test::DataFolder data;
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu()) << "the menu never offered the chapter";
  ASSERT_TRUE(game.WaitPlayable()) << "the level never became playable";
  EXPECT_NE(game.world().GetSceneByName("lvl_beehiveBeginningLvl"), nullptr);
  EXPECT_NE(game.world().GetSceneByName("lvl_beehiveBeginningLvl_background"), nullptr);
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Starting new game in the Game Manager", "Initializing Hero",
                                           "Loading scene: lvl_beehiveBeginningLvl_background", "Activating Hero...",
                                           "Hero Activated!"}));
  EXPECT_FALSE(log.Contains("Loading Hero Data Async")) << "a new game has no hero file";
  EXPECT_FALSE(log.Contains("Initializing Companion")) << "this level has no companion";
  EXPECT_NEAR(game.Hero()->position().x, kSpawnX, 0.05f);

  WalkToCheckPoint(game, data);
  EXPECT_FALSE(std::filesystem::exists(beehive_test::DataFile(data, "/companion_save.save")));
  const float heroX = game.Hero()->position().x;
  EXPECT_GT(heroX, 7.2f);
  EXPECT_LT(heroX, 9.5f);

  ordered_json hero = Parse(beehive_test::DataFile(data, "/hero_save.save"));
  EXPECT_EQ(Keys(hero), std::vector<std::string>{"HeroData"});
  EXPECT_EQ(Keys(hero["HeroData"]), (std::vector<std::string>{"Position", "isEnteringNewLevel"}));
  EXPECT_EQ(Keys(hero["HeroData"]["Position"]), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_TRUE(hero["HeroData"]["Position"]["x"].is_number());
  EXPECT_LT(std::fabs(hero["HeroData"]["Position"]["x"].get<float>() - heroX), 1.0f);
  EXPECT_NEAR(hero["HeroData"]["Position"]["y"].get<float>(), kGroundY, 0.1f);
  EXPECT_EQ(hero["HeroData"]["isEnteringNewLevel"], false) << "the level entry trigger cleared it";

  EXPECT_EQ(Parse(beehive_test::DataFile(data, "/game_save.save")),
            ordered_json::parse(R"({"SceneSaveData": {"SceneID": "lvl_beehiveBeginningLvl"}})"));
  ordered_json panel = Parse(beehive_test::DataFile(data, "/settings_controlActivatorsPanel_save.save"));
  EXPECT_EQ(Keys(panel["ControlActivatorsPanelData"]),
            (std::vector<std::string>{"isPanelActive", "activeActionMapName", "clickedTag"}));
  // The tap on walkable ground was routed to the hero's map, and the panel file says so.
  EXPECT_EQ(panel["ControlActivatorsPanelData"]["activeActionMapName"], "Hero");
  EXPECT_EQ(panel["ControlActivatorsPanelData"]["clickedTag"], "Walk");
  ordered_json lvl = Parse(beehive_test::DataFile(data, "/lvl_beehiveBeginningLvl_save.save"));
  EXPECT_EQ(Keys(lvl), (std::vector<std::string>{"HoneyDragPuzzleData", "BeehiveGatePuzzleData"}));
  EXPECT_EQ(Keys(lvl["HoneyDragPuzzleData"]),
            (std::vector<std::string>{"puzzleKeyPosition", "isDragPuzzleLeftClickBarrierActive", "isKeyOnActivator"}));
  EXPECT_EQ(lvl["BeehiveGatePuzzleData"], ordered_json::parse(R"({"isGatePuzzleSolved": false})"));
  // Pretty-printed: one member per line.
  EXPECT_NE(beehive_test::ReadFile(beehive_test::DataFile(data, "/hero_save.save")).find("\n        \"Position\""), std::string::npos);
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Hero data saved!", "Game data saved!",
                                           "Control Activators Panel data saved!",
                                           "Beehive Beginning Level data saved!"}));
}

TEST(LevelScenario, ASecondStartContinuesTwoUnitsRightOfTheSavedPoint) {
  beehive_test::DataFolder data;
  float savedX = 0, savedY = 0;
  {
    beehive_test::GameRun first(data);
    ASSERT_TRUE(first.started()) << first.app().error();
    ASSERT_TRUE(first.PlayFromMainMenu());
    ASSERT_TRUE(first.WaitPlayable());
    WalkToCheckPoint(first, data);
    ordered_json hero = Parse(beehive_test::DataFile(data, "/hero_save.save"));
    savedX = hero["HeroData"]["Position"]["x"].get<float>();
    savedY = hero["HeroData"]["Position"]["y"].get<float>();
  }
  eng::log::Capture log;
  beehive_test::GameRun second(data);
  ASSERT_TRUE(second.started()) << second.app().error();
  ASSERT_TRUE(second.WaitPlayable());
  EXPECT_FALSE(log.Contains("Starting new game in the Game Manager"));
  EXPECT_NE(second.world().GetSceneByName("lvl_beehiveBeginningLvl"), nullptr);
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Loading last visited scene", "Initializing Hero", "Loading Hero Data Async",
                                           "Hero data loaded!", "Loading scene: lvl_beehiveBeginningLvl_background",
                                           "Loading Scene Data", "Beehive Beginning Level data loaded!",
                                           "Loading Control Activators", "Activating Hero...", "Hero Activated!"}));
  EXPECT_NEAR(second.Hero()->position().x, savedX + 2.0f, 0.05f);
  EXPECT_NEAR(second.Hero()->position().y, savedY, 0.1f);
}

TEST(LevelScenario, AJumpIntoTheHoneyIsRefusedWithAThoughtBubble) {
  beehive_test::DataFolder data;
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu());
  ASSERT_TRUE(game.WaitPlayable());
  ASSERT_TRUE(WalkTo(game, 11.5f));
  game.DoubleTap({14.6f, -2.3f});
  ASSERT_TRUE(game.StepUntil([&] { return game.HeroState()->StateName() == "HeroNope"; }, 1)) << "no refusal";
  eng::Object* bubble = game.Hero()->Find("ThoughtBubble/walkOnly");
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_TRUE(game.HeroState()->isNope);
  EXPECT_EQ(game.HeroState()->heroSkeletonAnimation->state().GetCurrent(0)->animationName, "nope");
  EXPECT_TRUE(log.Contains("Playing clip 'HeroSFX_Nope"));
  ASSERT_TRUE(game.StepUntil([&] { return game.HeroState()->StateName() == "HeroIdle"; }, 3));
  EXPECT_FALSE(game.HeroState()->isNope);
  ASSERT_TRUE(game.StepUntil([&] { return !bubble->activeSelf(); }, 3)) << "the bubble fades away";
  EXPECT_NEAR(game.Hero()->position().x, 11.5f, 0.3f) << "a refusal does not move the hero";
}

void Write(const beehive_test::DataFolder& data, const char* name, const std::string& text) {
  std::ofstream(beehive_test::DataFile(data, name), std::ios::binary) << text;
}

// The files of a player past the level's last puzzle: on the plateau (y 2) beyond the sunk gate, the
// hero continuing two units on from the saved x.
void StartPastTheGate(const beehive_test::DataFolder& data) {
  Write(data, "/game_save.save", R"({"SceneSaveData": {"SceneID": "lvl_beehiveBeginningLvl"}})");
  Write(data, "/hero_save.save", R"({"HeroData": {"Position": {"x": 64, "y": 2, "z": 0}, "isEnteringNewLevel": false}})");
  Write(data, "/lvl_beehiveBeginningLvl_save.save",
        R"({"HoneyDragPuzzleData": {"puzzleKeyPosition": {"x": 11.5, "y": -0.55, "z": 0},)"
        R"( "isDragPuzzleLeftClickBarrierActive": true, "isKeyOnActivator": true},)"
        R"( "BeehiveGatePuzzleData": {"isGatePuzzleSolved": true}})");
}

// From past the gate to the beginning level's exit portal (past the last check point, which saves).
void WalkThroughTheExit(beehive_test::GameRun& game) {
  ASSERT_NEAR(game.Hero()->position().x, 66.0f, 0.1f);
  game.Tap({75.0f, kPlateauY});
  ASSERT_TRUE(game.StepUntil([&] { return game.world().GetSceneByName("lvl_beehiveShaftConveyorLvl") != nullptr; }, 20))
      << "the exit loaded nothing";
  ASSERT_TRUE(game.WaitPlayable());
}

// Leaving a level saves the leaving flag in the hero file, so the level on the other side places the
// hero at its arrival point for that side, not two units right of the last check point.
TEST(LevelScenario, ComingBackFromTheShaftArrivesAtTheExitItLeftThrough) {
  beehive_test::DataFolder data;
  StartPastTheGate(data);
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.WaitPlayable());
  WalkThroughTheExit(game);
  ASSERT_TRUE(std::filesystem::exists(beehive_test::DataFile(data, "/lvl_beehiveBeginningLvl_save.save"))) << "the check point saved";
  ordered_json hero = Parse(beehive_test::DataFile(data, "/hero_save.save"));
  EXPECT_EQ(hero["HeroData"]["isEnteringNewLevel"], true) << "the exit saved the leaving flag";

  // Back through the shaft's way back, at its left end.
  game.Tap({-1.5f, -2.3f});
  ASSERT_TRUE(game.StepUntil([&] { return game.world().GetSceneByName("lvl_beehiveBeginningLvl") != nullptr; }, 15))
      << "the way back loaded nothing";
  ASSERT_TRUE(game.WaitPlayable());
  game.Seconds(0.2f);
  EXPECT_NEAR(game.Hero()->position().x, 71.0f, 0.05f) << "at the arrival point beside the exit";
  EXPECT_NEAR(game.Hero()->position().y, kPlateauY, 0.1f);
  EXPECT_FALSE(game.HeroState()->isEnteringNewLevel) << "arrived: a later check point saves a hero in the level";
}

TEST(LevelScenario, TheHoneyCanBeWalkedAndTheStepJumpedOnto) {
  beehive_test::DataFolder data;
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu());
  ASSERT_TRUE(game.WaitPlayable());
  // Through the honey, which can be walked but not jumped into.
  ASSERT_TRUE(WalkTo(game, 15.6f));
  // Up onto the step with a double tap.
  game.DoubleTap({18.3f, -2.3f});
  game.Seconds(0.35f);
  ASSERT_TRUE(game.StepUntil([&] { return game.HeroState()->StateName() == "HeroJump"; }, 2)) << "no jump started";
  ASSERT_TRUE(game.StepUntil([&] { return game.HeroState()->StateName() == "HeroIdle"; }, 4));
  game.Seconds(0.5f);  // the landing settles on the step's top
  EXPECT_NEAR(game.Hero()->position().x, 18.3f, 0.4f);
  EXPECT_NEAR(game.Hero()->position().y, -2.4f, 0.06f) << "the hero stands on the step";
}

TEST(LevelScenario, TheLevelExitLeadsToTheShaftSpawnPoint) {
  beehive_test::DataFolder data;
  StartPastTheGate(data);
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.WaitPlayable());
  WalkThroughTheExit(game);
  EXPECT_EQ(game.world().GetSceneByName("lvl_beehiveBeginningLvl"), nullptr);
  EXPECT_NEAR(game.Hero()->position().x, 3.0f, 0.05f);
  EXPECT_NEAR(game.Hero()->position().y, kGroundY, 0.1f);
  EXPECT_TRUE(game.Hero()->activeInHierarchy());
}

}  // namespace
