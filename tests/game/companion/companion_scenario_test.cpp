// The companion from the player's side, on a small level of its own: the level creates the hero and
// the Companion, taps go through the input layer, and the check point writes the save files a second
// start reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input_action_map.h"
#include "game/companion/companion_bee_controller.h"
#include "game/companion/companion_manager.h"
#include "game/core/game_events.h"
#include "game/input/companion_input_manager.h"
#include "game/mechanisms/check_point_trigger.h"
#include "support/game_harness.h"
#include "support/small_level.h"

namespace {

using beehive::CompanionInputManager;
using beehive::CompanionManager;

// Walk ground with its top at y = -3 from x = -10 to 10; open air to fly in ("Fly") over x 0..6,
// y -1..3; a check point at x = -1; the hero spawns at x = -4.
std::string Scene() {
  beehive_test::SmallLevel level;
  level.cameraSize = 5;
  level.sounds = false;
  level.heroInputLinked = level.interactivesInput = false;
  level.companionInput = true;
  // Positions are box centres: the ground at y = -3.5 with height 1 tops out at -3, and the check
  // point's 1 x 3 trigger covers x -1.5 to -0.5 and y -3.5 to -0.5, across the hero's path to the
  // right.
  return level.Text(R"(
  {"name": "Level", "behaviours": [{"type": "LevelSceneManager", "heroTemplate": "Hero", "heroSpawnPoint": "Spawn",
    "companionTemplate": "Companion", "sceneData": "BeehiveSubLvl", "boundsMin": [-20, -10], "boundsMax": [20, 10]}]},
  {"name": "Spawn", "position": [-4, -3]},
  {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [0, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [20, 1]}]},
  {"name": "FlyArea", "tag": "Fly", "position": [3, 1], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [6, 4]}]},
  {"name": "CheckPoint", "position": [-1, -2], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 3]},
    {"type": "CheckPointTrigger", "sceneDataToSave": "BeehiveSubLvl"}]})");
}

constexpr eng::Vec2 kInFlyArea{3, 1};
// Left of the Fly area (x 0..6) and six units above the walk ground, so a tap here lands on
// neither.
constexpr eng::Vec2 kOutsideFlyArea{-6, 3};

// The action maps the routing chose, with the tag that chose each.
struct MapLog {
  // One "map:tag" entry per event, such as "Hero:Walk", in the order they came; a null map is
  // written as "?".
  std::vector<std::string> changes;
  void Note(eng::InputActionMap* map, const std::string& tag) { changes.push_back((map ? map->name() : "?") + ":" + tag); }
};

// Each test gets a fresh fixture with its own data folder and map log. Both outlive the world
// inside it, so Stop followed by Start restarts the game on the saves the first run left.
class CompanionLevel : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  // One start of the level on the test's data folder (a second call is a restart).
  void Start() {
    game = std::make_unique<beehive_test::GameWorld>(beehive_test::ShippedContentDir(), beehive_test::kEverything);
    // The folder must be set before the level text loads: the load reads the save files, and the
    // restart tests depend on it finding those of this test.
    beehive::SaveSystem::SetPersistentDataPath(data.path().string());
    ASSERT_NE(game->LoadText("CompanionTestLevel", Scene()), nullptr);
    beehive::GameEvents::current()->onActionMapChange.Subscribe(&maps, &MapLog::Note);
    ASSERT_TRUE(game->StepUntil([&] { return Level() && Level()->IsLevelReady(); }, 5));
    // Pointers into the new world: each Start fetches them again, because those of the previous
    // world are stale once Stop has reset it.
    companion = Level()->companionObject.get();
    ASSERT_NE(companion, nullptr);
    manager = companion->GetBehaviour<CompanionManager>();
    bee = companion->GetBehaviour<beehive::CompanionBeeController>();
    input = CompanionInputManager::instance();
    ASSERT_NE(input, nullptr);
    hero = Level()->heroObject->GetBehaviour<beehive::HeroStateManager>();
    game->Seconds(0.5f);  // the hero lands
  }
  void Stop() {
    // TearDown runs even when SetUp failed, so the event hub may be missing here. The log is taken
    // off the hub before the world goes, while the hub can still be reached.
    if (auto* hub = beehive::GameEvents::registered()) hub->onActionMapChange.Unsubscribe(&maps, &MapLog::Note);
    game.reset();
  }
  beehive::LevelSceneManager* Level() { return beehive::LevelSceneManager::instance(); }

  // What the bee jar does when it frees the bee: the companion joins the level at the hero's side.
  void FreeTheBee() {
    manager->isCompanionActive = true;
    manager->isCompanionStatic = false;
    companion->SetActive(true);
    CompanionInputManager::activeCompanionName = companion->name;
    manager->ReturnCompanionToHero();
    game->Seconds(1.7f);
    ASSERT_EQ(companion->parent(), hero->companionSlot.get()) << "the freed bee rides with the hero";
  }
  // A tap, then the tap window closes.
  void TapAt(eng::Vec2 p) {
    game->Tap(p);
    game->Seconds(0.4f);
  }
  void TapBee() { TapAt(game->PointOf(*companion)); }
  bool FlownTo(eng::Vec2 p) {
    // Both conditions count: a bee that only passes the point is still moving, and one that
    // stopped elsewhere is not near. Past the limit the result is false.
    return game->StepUntil([&] { return !bee->isCompanionMoving && Near(p); }, 6);
  }
  // Compares x and y only, leaving out z. With the default limit a bee at (3.1, 1.1) counts as at
  // (3, 1), being about 0.141 away; exactly 0.15 would not.
  bool Near(eng::Vec2 p, float within = 0.15f) const {
    return std::hypot(companion->position().x - p.x, companion->position().y - p.y) < within;
  }
  // The check point's saving has ended and the companion file is there.
  bool SaveFileDone() {
    // The tests poll this from before the first save, so validity is asked before completion. The
    // file is looked for last: a finished save alone does not prove that the companion's file was
    // written.
    auto* checkPoint = game->world().FindObjectOfType<beehive::CheckPointTrigger>();
    return checkPoint && checkPoint->lastSave().IsValid() && checkPoint->lastSave().IsDone() &&
           std::filesystem::exists(beehive_test::DataFile(data, "/companion_save.save"));
  }
  nlohmann::json CompanionFile() const {
    return nlohmann::json::parse(beehive_test::ReadFile(beehive_test::DataFile(data, "/companion_save.save")));
  }

  beehive_test::DataFolder data;
  MapLog maps;
  std::unique_ptr<beehive_test::GameWorld> game;
  eng::Object* companion = nullptr;
  CompanionManager* manager = nullptr;
  beehive::CompanionBeeController* bee = nullptr;
  CompanionInputManager* input = nullptr;
  beehive::HeroStateManager* hero = nullptr;
};

TEST_F(CompanionLevel, TheCompanionStartsHiddenUntilTheStoryFreesIt) {
  EXPECT_FALSE(companion->activeSelf());
  EXPECT_FALSE(manager->isCompanionActive);
  EXPECT_FALSE(manager->isCompanionStatic);
  EXPECT_EQ(companion->layer, 7);
  // A spot the bee could fly to once freed, so the refusal comes from the bee's hidden state and
  // not from the place.
  TapAt(kInFlyArea);
  EXPECT_FALSE(input->isCompanionActionsAllowed);
}

TEST_F(CompanionLevel, TappingTheBeeTakesControlAndFliesItOnlyInsideTheFlyArea) {
  FreeTheBee();
  maps.changes.clear();
  TapBee();
  EXPECT_TRUE(input->isCompanionActionsAllowed);
  EXPECT_FALSE(manager->isCompanionWithHero);
  EXPECT_EQ(companion->parent(), nullptr) << "off the hero";
  EXPECT_TRUE(bee->isLightOn);
  EXPECT_EQ(maps.changes, std::vector<std::string>{"Companion:Companion"});

  const eng::Vec3 heroAt = hero->object().position();
  TapAt(kInFlyArea);
  ASSERT_TRUE(FlownTo(kInFlyArea)) << "the bee at " << companion->position().x << ", " << companion->position().y;
  EXPECT_NEAR(hero->object().position().x, heroAt.x, 0.05f) << "a tap on open air moves the bee, not the hero";

  TapAt(kOutsideFlyArea);
  game->Seconds(1);
  EXPECT_TRUE(Near(kInFlyArea)) << "no Fly area there: the bee stays";

  TapAt({1, 2.5f});  // the other corner of the area: facing left now
  ASSERT_TRUE(FlownTo({1, 2.5f}));
  // The flight from x = 3 to x = 1 goes left, which mirrors the bee through a negative x scale.
  EXPECT_LT(companion->localScale().x, 0);
}

TEST_F(CompanionLevel, WalkingTheHeroHandsControlBackAndTheBeeReturnsToTheSlot) {
  FreeTheBee();
  TapBee();
  TapAt(kInFlyArea);
  ASSERT_TRUE(FlownTo(kInFlyArea));
  maps.changes.clear();

  // y = -3.2 is inside the ground box, which spans -4 to -3, so the tap hits the Walk collider
  // itself.
  TapAt({-6, -3.2f});  // walk ground
  EXPECT_FALSE(input->isCompanionActionsAllowed) << "the bee's taps are off";
  EXPECT_TRUE(manager->isCompanionWithHero);
  EXPECT_EQ(maps.changes, std::vector<std::string>{"Hero:Walk"});
  // The flag above is already set after the tap; joining the slot can take longer, as the bee has
  // to come back from x = 3, so it is waited for.
  ASSERT_TRUE(game->StepUntil([&] { return companion->parent() == hero->companionSlot.get(); }, 3));
  EXPECT_FALSE(bee->isLightOn);
  EXPECT_GT(companion->localScale().x, 0);
  game->Seconds(1.5f);  // the hero walks on; the bee rides along
  EXPECT_LT((companion->position() - hero->companionSlot->position()).Length(), 0.01f);

  // Taken in the slot's space, so the exact comparison below does not depend on where the hero
  // stands.
  const eng::Vec3 seat = companion->localPosition();
  TapAt(kInFlyArea);
  EXPECT_EQ(companion->localPosition(), seat) << "open air means nothing while the hero has control";
  EXPECT_FALSE(bee->isCompanionMoving);
}

TEST_F(CompanionLevel, TheActionMapFollowsEachTapTarget) {
  FreeTheBee();
  maps.changes.clear();
  TapBee();
  TapAt(kInFlyArea);
  TapAt({-6, -3.2f});
  TapBee();
  // The second tap keeps the Companion map and changes only the tag, yet it is logged: the event
  // follows the tap target, not just a switch of map.
  EXPECT_EQ(maps.changes, (std::vector<std::string>{"Companion:Companion", "Companion:Fly", "Hero:Walk", "Companion:Companion"}));
}

TEST_F(CompanionLevel, AParkedBeeIgnoresTapsAndStaysParkedAcrossACheckPointAndARestart) {
  FreeTheBee();
  TapBee();
  TapAt(kInFlyArea);
  ASSERT_TRUE(FlownTo(kInFlyArea));
  // A bee spot parks it where it is.
  manager->isCompanionStatic = true;
  input->isCompanionActionsAllowed = false;
  const eng::Vec3 parkedAt = companion->position();

  TapBee();
  EXPECT_FALSE(input->isCompanionActionsAllowed) << "a parked bee cannot be taken";
  TapAt({1, 2.5f});
  EXPECT_EQ(companion->position(), parkedAt);

  TapAt({-0.5f, -3.2f});  // the hero walks through the check point
  ASSERT_TRUE(game->StepUntil([&] { return SaveFileDone(); }, 6)) << "the check point wrote no companion file";
  EXPECT_EQ(companion->position(), parkedAt) << "walking away leaves a parked bee";
  nlohmann::json saved = CompanionFile()["CompanionData"];
  EXPECT_EQ(saved["companionID"], 1);
  EXPECT_EQ(saved["companionName"], companion->name);
  EXPECT_EQ(saved["isActive"], true);
  EXPECT_EQ(saved["isWithHero"], false);
  EXPECT_EQ(saved["isStatic"], true);
  EXPECT_NEAR(saved["currentPosition"]["x"].get<float>(), parkedAt.x, 1e-3f);
  EXPECT_NEAR(saved["currentPosition"]["y"].get<float>(), parkedAt.y, 1e-3f);

  Stop();
  // The name is static and survives the world, so it is cleared by hand; its value after Start
  // then proves that the load restored it.
  CompanionInputManager::activeCompanionName.clear();
  Start();  // the game starts again and continues from the check point
  EXPECT_TRUE(companion->activeSelf());
  EXPECT_TRUE(manager->isCompanionStatic);
  EXPECT_FALSE(manager->isCompanionWithHero);
  EXPECT_EQ(companion->parent(), nullptr);
  EXPECT_LT((companion->position() - parkedAt).Length(), 1e-3f);
  EXPECT_EQ(CompanionInputManager::activeCompanionName, companion->name);
  EXPECT_TRUE(bee->isLightOn) << "a parked bee glows from its first frame";
  TapBee();
  EXPECT_FALSE(input->isCompanionActionsAllowed);
  game->Seconds(2);
  EXPECT_LT((companion->position() - parkedAt).Length(), 1e-3f) << "still parked";
}

TEST_F(CompanionLevel, ARestartContinuesWithTheBeeAtTheHerosSide) {
  FreeTheBee();
  TapAt({-0.5f, -3.2f});
  ASSERT_TRUE(game->StepUntil([&] { return SaveFileDone(); }, 6));
  EXPECT_EQ(CompanionFile()["CompanionData"]["isWithHero"], true);
  Stop();
  Start();
  EXPECT_TRUE(companion->activeSelf());
  // FreeTheBee is not called after the restart, so the bee can only have reached the slot through
  // what the load read from the save.
  ASSERT_TRUE(game->StepUntil([&] { return companion->parent() == hero->companionSlot.get(); }, 3))
      << "carried to the hero after the load";
  EXPECT_LT((companion->position() - hero->companionSlot->position()).Length(), 0.01f);
}

TEST_F(CompanionLevel, ACompanionFileOutsideTheLevelKeepsTheBeeInside) {
  // Opened before the restart, since the message is logged while Start loads the file.
  eng::log::Capture log;
  // The level's x bounds are -20 to 20, so 5000 is far out while y = 1 is within its own. SetUp's
  // Start already pointed the save system at this folder; the restart below reads the file.
  beehive_test::WriteSave(beehive::SaveType::Companion, R"({"CompanionData": {"companionID": 1, "companionName": "Companion",
    "isActive": true, "isWithHero": false, "isStatic": true, "currentPosition": {"x": 5000, "y": 1, "z": 0}}})");
  Stop();
  Start();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "companion_save.save: CompanionData.currentPosition (5000, 1) is outside the level"));
  EXPECT_TRUE(companion->activeSelf());
  EXPECT_TRUE(Level()->Contains(companion->position()));
}

}  // namespace
