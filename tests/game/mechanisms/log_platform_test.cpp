// The log raft on a small river level of its own: the level creates the hero, taps go through the
// input layer, check points write the save files and a second start of the level reads them back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/check_point_trigger.h"
#include "game/mechanisms/hero_platform_trigger.h"
#include "game/mechanisms/platform_controller.h"
#include "game/mechanisms/platform_exit_trigger_controller.h"
#include "game/persistence/beehive_log_save_load_manager.h"
#include "support/game_harness.h"
#include "support/small_level.h"

namespace {

using beehive::HeroStateManager;
using beehive::PlatformController;

// Walk ground (top at y = -3): the near shore x -12..2 and the far shore x 12..26, water between.
// The raft (3 wide, top flush with the shores) floats between FarPoint (x 10.5, point 0) and
// NearPoint (x 3.5, point 1); it starts at the far point bound for the near one and pauses 2 s at
// each. The hero spawns at x -4; boarding area x -2..1.5, shore exit x 11.8..13; check points at x -3
// (near) and x 18 (far).
std::string RiverLevel(int triggerPlatformId = 1) {
  beehive_test::SmallLevel level;
  level.cameraX = 6;
  level.cameraSize = 8;
  level.sounds = level.heroInputLinked = level.interactivesInput = false;
  return level.Text(R"(
  {"name": "Level", "behaviours": [{"type": "LevelSceneManager", "heroTemplate": "Hero", "heroSpawnPoint": "Spawn",
    "sceneData": "BeehiveSubLvl", "boundsMin": [-20, -12], "boundsMax": [40, 12]}]},
  {"name": "SaveManagers", "behaviours": [{"type": "BeehiveLogSaveLoadManager", "platformController": "Log"}]},
  {"name": "Spawn", "position": [-4, -3]},
  {"name": "HeroEntersLevel", "position": [-4, -2], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 3]},
    {"type": "HeroEntersNewLevelTrigger", "isEnteringNewLvl": false, "heroObjectLayer": 64}]},
  {"name": "NearShore", "tag": "Walk", "layer": "Ground", "position": [-5, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [14, 1]}]},
  {"name": "FarShore", "tag": "Walk", "layer": "Ground", "position": [19, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [14, 1]}]},
  {"name": "FarPoint", "position": [10.5, -3.25]},
  {"name": "NearPoint", "position": [3.5, -3.25]},
  {"name": "LogBoarding", "position": [-0.25, -2], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [3.5, 3]}, {"type": "PlatformEnterController", "platformController": "Log"}]},
  {"name": "LeftClickBarrier", "tag": "ClickBarrier", "position": [1.8, -2]},
  {"name": "RightClickBarrier", "tag": "ClickBarrier", "position": [12.2, -2]},
  {"name": "LogShoreExit", "position": [12.4, -2], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 3]}, {"type": "PlatformExitTriggerController", "platformRb": "Log"}]},
  {"template": "Log", "name": "Log", "position": [10.5, -3.25], "behaviours": [
    {"type": "PlatformController", "id": 1, "points": ["FarPoint", "NearPoint"], "speed": 90, "shouldPauseUponArrival": true,
     "pauseDuration": 2, "tagretPoint": "NearPoint", "leftClickBarrier": "LeftClickBarrier", "rightClickBarrier": "RightClickBarrier",
     "exitSignLeft": "Log/SignLeft", "exitSignRight": "Log/SignRight", "touchCollider": "Log/LogTouch"}],
   "overrides": {"Trigger": {"behaviours": [{"type": "HeroPlatformTrigger", "platformID": )" +
         std::to_string(triggerPlatformId) + R"(}]}}},
  {"name": "CheckPointNear", "position": [-3, -2], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 3]}, {"type": "CheckPointTrigger", "sceneDataToSave": "BeehiveSubLvl"}]},
  {"name": "CheckPointFar", "position": [18, -2], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 3]}, {"type": "CheckPointTrigger", "sceneDataToSave": "BeehiveSubLvl"}]})");
}

constexpr float kFarX = 10.5f, kNearX = 3.5f;

class LogRiver : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { game.reset(); }

  // One start of the level on the test's data folder (a second call is a restart).
  void Start(int triggerPlatformId = 1) {
    game.reset();
    game = std::make_unique<beehive_test::GameWorld>(beehive_test::ShippedContentDir(), beehive_test::kEverything);
    beehive::SaveSystem::SetPersistentDataPath(data.path().string());
    beehive::SaveSystem::_saveBeehiveSubLvlData = {};
    HeroStateManager::isOnPlatform = false;
    ASSERT_NE(game->LoadText("RiverLevel", RiverLevel(triggerPlatformId)), nullptr);
    ASSERT_TRUE(game->StepUntil([&] { return Level() && Level()->IsLevelReady(); }, 5));
    hero = Level()->heroObject->GetBehaviour<HeroStateManager>();
    ASSERT_NE(hero, nullptr);
    raft = game->Get<PlatformController>("Log");
    ASSERT_NE(raft, nullptr);
  }
  beehive::LevelSceneManager* Level() { return beehive::LevelSceneManager::instance(); }
  eng::Object& Log() { return raft->object(); }
  eng::Rigidbody2D& Body() { return *Log().GetBehaviour<eng::Rigidbody2D>(); }
  float HeroX() { return hero->object().position().x; }
  bool Shown(const std::string& path) {
    eng::Object* o = game->Find(path);
    return o && o->activeInHierarchy();
  }
  // A tap, then the tap window closes.
  void TapAt(eng::Vec2 p) {
    game->Tap(p);
    game->Seconds(0.4f);
  }
  bool WalkTo(float x, float seconds = 15) {
    TapAt({x, -3.2f});

    bool ok = game->StepUntil([&] { return !hero->isMoving && std::fabs(HeroX() - x) < 0.6f; }, seconds);
    return ok;
  }
  // The raft has just come in at the near shore (its pause running): the next arrival there, not one
  // whose pause is nearly over.
  bool DockedNear(float seconds = 30) {
    // A hero on the landing stage is waited for: a raft docked for it is as good as a fresh arrival.
    game->Seconds(0.05f);
    if (raft->targetIndex() == 0 && raft->waitingForHero() && std::fabs(Log().position().x - kNearX) < 0.15f) return true;
    return game->StepUntil([&] { return raft->targetIndex() == 1; }, seconds) &&
           game->StepUntil([&] { return raft->targetIndex() == 0 && raft->isPaused && std::fabs(Log().position().x - kNearX) < 0.15f; },
                           seconds);
  }
  bool SavedAt(const char* checkPoint) {
    auto* cp = game->Get<beehive::CheckPointTrigger>(checkPoint);
    return game->StepUntil([&] { return cp->lastSave().IsValid() && cp->lastSave().IsDone(); }, 4);
  }
  nlohmann::json LevelFile() {
    return nlohmann::json::parse(beehive_test::ReadFile(beehive_test::DataFile(data, "/lvl_beehiveSubLvl_save.save")));
  }
  // The player's crossing: to the boarding area, onto the docked raft, across.
  void Cross() {
    ASSERT_TRUE(WalkTo(1.2f));
    ASSERT_TRUE(DockedNear());
    game->Seconds(0.5f);
    game->TapObject("Log/LogTouch");
    ASSERT_TRUE(game->StepUntil([&] { return HeroStateManager::isOnPlatform; }, 3)) << "the hero boards the docked raft";
    ASSERT_TRUE(game->StepUntil([&] { return raft->isHeroArrived; }, 10)) << "the raft delivers the hero";
  }

  beehive_test::DataFolder data;
  eng::log::Capture log;
  std::unique_ptr<beehive_test::GameWorld> game;
  HeroStateManager* hero = nullptr;
  PlatformController* raft = nullptr;
};

TEST_F(LogRiver, TheRaftCarriesTheHeroAcrossAndSinksOnceTheHeroIsAshore) {
  ASSERT_TRUE(WalkTo(1.2f));
  EXPECT_TRUE(Shown("Log/LogTouch"));
  ASSERT_TRUE(DockedNear());
  EXPECT_FALSE(Shown("LeftClickBarrier")) << "the near blocker is down while the raft is docked";
  EXPECT_TRUE(Shown("Log/SignLeft"));
  game->Seconds(0.5f);
  game->TapObject("Log/LogTouch");
  ASSERT_TRUE(game->StepUntil([&] { return HeroStateManager::isOnPlatform; }, 3));
  EXPECT_EQ(hero->object().parent(), &Log()) << "the hero rides the raft";
  EXPECT_TRUE(hero->isMovementLocked);

  // The pause ends: the raft floats across with the hero on it.
  ASSERT_TRUE(game->StepUntil([&] { return Log().position().x > kNearX + 2; }, 4));
  EXPECT_TRUE(Shown("LeftClickBarrier")) << "the near blocker is back up behind the raft";
  EXPECT_FALSE(Shown("Log/SignLeft"));
  EXPECT_NEAR(Body().velocity().x, 90 * game->world().time.fixedDeltaTime, 1e-3f);
  EXPECT_NEAR(HeroX(), Log().position().x, 0.3f) << "the hero stays on the raft";
  ASSERT_TRUE(game->StepUntil([&] { return raft->isHeroArrived; }, 8));
  EXPECT_NEAR(Log().position().x, kFarX, 0.15f);
  EXPECT_EQ(Body().bodyType, eng::BodyType::Static) << "the raft stays at the far shore";
  EXPECT_FALSE(hero->isMovementLocked);
  EXPECT_EQ(hero->heroBody->bodyType, eng::BodyType::Dynamic);
  EXPECT_FALSE(Shown("RightClickBarrier"));
  EXPECT_FALSE(Shown("Log/LogTouch"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "Hero arrived. Platform ID = 1"));
  const float arrivedAt = game->world().time.time;

  // Ashore: the far blocker goes up at once and stays up; two seconds later the raft sinks.
  TapAt({17, -3.2f});
  ASSERT_TRUE(game->StepUntil([&] { return Shown("RightClickBarrier"); }, 5)) << "the shore blocker goes up";
  EXPECT_GT(HeroX(), 13) << "raised as the hero leaves the shore exit";
  EXPECT_LT(game->world().time.time - arrivedAt, 2.7f) << "ashore while the far shore's sign still shows";
  EXPECT_NEAR(Log().position().x, kFarX, 0.15f) << "delivered, the raft does not float back";
  EXPECT_FALSE(HeroStateManager::isOnPlatform);
  EXPECT_EQ(hero->object().parent(), nullptr);
  game->Seconds(1.5f);
  EXPECT_NEAR(Log().position().y, -3.25f, 1e-3f) << "not yet";
  game->Seconds(8);
  EXPECT_NEAR(Log().position().y, -2 - 5.0f, 0.01f) << "five below the shore exit";
  EXPECT_NEAR(Log().rotation(), 15, 0.01f);
  EXPECT_TRUE(Shown("RightClickBarrier")) << "the hero cannot be sent back to a sunk raft";
  EXPECT_GT(game->world().time.time - arrivedAt, 2.7f) << "the right shore's sequence is long over";
  const float ashore = HeroX();
  TapAt({kFarX, -3.2f});
  game->Seconds(1);
  EXPECT_NEAR(HeroX(), ashore, 0.05f) << "a tap towards the water does not move the hero";
}

TEST_F(LogRiver, TheRaftFloatingByCannotBeBoardedAndTheShoreBlockerHoldsTheHero) {
  ASSERT_TRUE(WalkTo(-2.6f));  // short of the landing stage (there the raft would wait for the hero)
  // Wait until the raft has left the near shore again, then tap it mid-river.
  ASSERT_TRUE(DockedNear());
  ASSERT_TRUE(game->StepUntil([&] { return Log().position().x > kNearX + 2.5f && Log().position().x < kFarX - 1; }, 6));
  EXPECT_TRUE(Shown("LeftClickBarrier"));
  game->TapObject("Log/LogTouch");
  game->Seconds(2);
  EXPECT_FALSE(HeroStateManager::isOnPlatform);
  EXPECT_LT(HeroX(), 1.8f) << "the hero stays ashore";
  EXPECT_FALSE(hero->isMoving);
  // It shuttles on: at the far shore without the hero it turns back after its pause.
  ASSERT_TRUE(game->StepUntil([&] { return raft->targetIndex() == 1; }, 6));
  EXPECT_FALSE(raft->isHeroArrived);
  EXPECT_NEAR(Log().position().x, kFarX, 0.15f);
  EXPECT_TRUE(raft->isPaused);
  // The far shore's sign fades in, shows, and is gone after 2.7 s.
  auto* arrow = game->Get<eng::SpriteRenderer>("Log/SignRight/Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(Shown("Log/SignRight"));
  game->Seconds(1);
  EXPECT_FLOAT_EQ(arrow->color.a, 1);
  game->Seconds(1.8f);
  EXPECT_FALSE(Shown("Log/SignRight"));
  EXPECT_FLOAT_EQ(arrow->color.a, 0);
  EXPECT_FALSE(Shown("RightClickBarrier")) << "an empty raft leaves the far blocker down";
  ASSERT_TRUE(game->StepUntil([&] { return Log().position().x < kFarX - 1; }, 4)) << "it floats back";
  EXPECT_EQ(Body().bodyType, eng::BodyType::Kinematic);
}

TEST_F(LogRiver, PausesOverlapAndEachRestoresTheSpeedAtItsOwnEnd) {
  const float speed = raft->speed;
  ASSERT_GT(speed, 0);
  raft->PauseAndResumeMovement(1.0f);
  game->Seconds(0.5f);
  raft->PauseAndResumeMovement(1.0f);
  EXPECT_EQ(raft->speed, 0);
  EXPECT_TRUE(raft->isPaused);
  game->Seconds(0.55f);
  EXPECT_EQ(raft->speed, speed) << "the first pause's time is up";
  EXPECT_FALSE(raft->isPaused);
  raft->speed = 0;  // as a third pause would
  game->Seconds(0.5f);
  EXPECT_EQ(raft->speed, speed) << "the second pause restores it at its own end";
}

TEST_F(LogRiver, AHeroTriggerOfAnotherIdLeavesTheRaftFloatingPastItsPoints) {
  Start(7);
  ASSERT_TRUE(game->StepUntil([&] { return Log().position().x < kNearX - 1.5f; }, 6));
  EXPECT_EQ(raft->targetIndex(), 1);
  EXPECT_FALSE(raft->IsShoreSequenceRunning());
  EXPECT_TRUE(Shown("LeftClickBarrier"));
}

TEST_F(LogRiver, LeavingTheShoreExitAgainRestartsTheSinkDelay) {
  auto* exit = game->Get<beehive::PlatformExitTriggerController>("LogShoreExit");
  auto* heroCollider = hero->object().GetBehaviour<eng::Collider2D>();
  ASSERT_NE(heroCollider, nullptr);
  auto leave = [&] {
    exit->OnTriggerEnter2D(heroCollider);
    exit->OnTriggerExit2D(heroCollider);
    game->Frames(4);
  };
  const float y = Log().position().y;
  leave();
  EXPECT_TRUE(exit->IsSinking());
  game->Seconds(1.5f);
  leave();
  game->Seconds(1.5f);
  EXPECT_NEAR(Log().position().y, y, 1e-3f) << "three seconds after the first leaving, 1.5 after the second";
  EXPECT_EQ(Body().bodyType, eng::BodyType::Kinematic);
  game->Seconds(0.7f);
  EXPECT_EQ(Body().bodyType, eng::BodyType::Static) << "two seconds after the second leaving";
  EXPECT_LT(Log().position().y, y);
}

// Continue: the near check point saves the raft mid-river and a second start puts it back there; the
// far check point saves it delivered, and a second start finds it gone and the way back closed.
TEST_F(LogRiver, ASecondStartContinuesWithTheRaftWhereTheCheckPointLeftIt) {
  game->Seconds(1.5f);
  ASSERT_TRUE(WalkTo(-2));
  ASSERT_TRUE(SavedAt("CheckPointNear"));
  const nlohmann::json saved = LevelFile()["BeehiveLogData"];
  EXPECT_EQ(saved["logID"], 1);
  EXPECT_EQ(saved["logRBType"], 1);
  EXPECT_EQ(saved["isHeroArrived"], false);
  const float savedX = saved["logPosition"]["x"].get<float>();
  ASSERT_LT(savedX, kFarX - 2) << "saved mid-river";
  const float heroSavedX = nlohmann::json::parse(beehive_test::ReadFile(beehive_test::DataFile(data, "/hero_save.save")))["HeroData"]["Position"]["x"].get<float>();

  Start();
  EXPECT_TRUE(log.Contains("Beehive sub lvl data loaded!"));
  EXPECT_NEAR(Log().position().x, savedX, 0.6f) << "it floats on from its saved place, not from the far shore";
  EXPECT_NEAR(HeroX(), heroSavedX + 2, 0.05f) << "the hero continues by the check point";

  // Across, ashore and past the far check point.
  Cross();
  ASSERT_TRUE(WalkTo(20));
  ASSERT_TRUE(SavedAt("CheckPointFar"));
  const nlohmann::json delivered = LevelFile()["BeehiveLogData"];
  EXPECT_EQ(delivered["isHeroArrived"], true);
  EXPECT_EQ(delivered["logRBType"], 2);

  Start();
  EXPECT_FALSE(Log().activeSelf()) << "the raft sank: it is gone on the next visit";
  EXPECT_GT(HeroX(), 18) << "the hero continues on the far shore";
  EXPECT_TRUE(Shown("RightClickBarrier"));
}

TEST_F(LogRiver, ABrokenRaftRecordIsNamedAndTheRaftFloatsFromItsAuthoredPlace) {
  struct Case {
    const char* name;
    const char* text;
    const char* reported;
  };
  const Case cases[] = {
      {"BodyTypeOutOfRange",
       R"({"BeehiveLogData": {"logID": 1, "logRBType": 7, "isHeroArrived": false, "logPosition": {"x": 5.0, "y": -3.25, "z": 0.0}}})",
       "BeehiveLogData.logRBType: expected 0 (dynamic), 1 (kinematic) or 2 (static), found 7"},
      {"ArrivedAsText",
       R"({"BeehiveLogData": {"logID": 1, "logRBType": 2, "isHeroArrived": "yes", "logPosition": {"x": 5.0, "y": -3.25, "z": 0.0}}})",
       "BeehiveLogData.isHeroArrived: expected true or false"},
      {"PlaceNotAnObject", R"({"BeehiveLogData": {"logID": 1, "logRBType": 1, "isHeroArrived": false, "logPosition": [5, -3]}})",
       "BeehiveLogData.logPosition: expected an object"},
  };
  const std::string file = beehive_test::DataFile(data, "/lvl_beehiveSubLvl_save.save").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    beehive_test::WriteFile(file, c.text);
    eng::log::Capture seen;
    Start();
    EXPECT_TRUE(seen.Contains(eng::LogLevel::Error, file + ": " + c.reported));
    EXPECT_FALSE(seen.Contains("Beehive sub lvl data loaded!"));
    EXPECT_TRUE(Log().activeSelf());
    EXPECT_EQ(Body().bodyType, eng::BodyType::Kinematic);
    EXPECT_GT(Log().position().x, kFarX - 1) << "from its authored place";
    EXPECT_EQ(beehive_test::ReadFile(file + ".corrupt-1"), c.text) << "the player's file is kept";
    std::filesystem::remove(file + ".corrupt-1");
    // Play goes on: it docks at the near shore.
    ASSERT_TRUE(DockedNear());
  }
  // A place outside the level keeps the authored place; the rest of the record still applies.
  beehive_test::WriteFile(file, R"({"BeehiveLogData": {"logID": 1, "logRBType": 1, "isHeroArrived": false, "logPosition": {"x": 900.0, "y": -3.25, "z": 0.0}}})");
  eng::log::Capture seen;
  Start();
  EXPECT_TRUE(seen.Contains(eng::LogLevel::Error, file + ": BeehiveLogData.logPosition (900, -3.25) is outside the level"));
  EXPECT_LT(Log().position().x, kFarX + 0.1f);
  EXPECT_GT(Log().position().x, kNearX);
  // A record of another raft changes nothing.
  beehive_test::WriteFile(file, R"({"BeehiveLogData": {"logID": 2, "logRBType": 2, "isHeroArrived": true, "logPosition": {"x": 5.0, "y": -3.25, "z": 0.0}}})");
  Start();
  EXPECT_TRUE(Log().activeSelf());
  EXPECT_EQ(Body().bodyType, eng::BodyType::Kinematic);
}

}  // namespace
