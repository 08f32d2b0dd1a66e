// The shaft's live save managers on a small level: Vezuviza pushed by the hero, a lift sent up by a
// struck lever, a check point that writes the files; a second start of the level continues from them.
// The escalator platform manager's records of the escalators it found.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/physics/rigidbody2d.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/mechanisms/check_point_trigger.h"
#include "game/mechanisms/escalator_switch_controller.h"
#include "game/mechanisms/platform.h"
#include "game/persistence/beehive_escalator_save_load_manager.h"
#include "game/persistence/escalator_platform_save_load_manager.h"
#include "game/persistence/save_system.h"
#include "game/persistence/saved_escalator_platform.h"
#include "game/persistence/vezuviza_save_load_manager.h"
#include "game/mechanisms/escalator_fixture.h"
#include "support/game_harness.h"
#include "support/small_level.h"

namespace {

using beehive::SaveSystem;
using beehive::SaveType;
using nlohmann::json;

constexpr eng::Vec3 kVezuvizaAuthored{-1.5f, -2.5f, 0};

// Vezuviza at its authored place, with the track that freezes it once pushed out (x -3 to 0).
constexpr const char* kVezuviza = R"(  {"name": "Vezuviza", "layer": "Interactives", "position": [-1.5, -2.5], "behaviours": [
     {"type": "Rigidbody2D", "mass": 0.4, "freezeRotation": true}, {"type": "BoxCollider2D", "size": [1, 1]},
     {"type": "VezuvizaSaveLoadManager"}]},
  {"name": "VezuvizaTrack", "position": [-1.5, -2.5], "behaviours": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [3, 1]},
     {"type": "SetRBToStaticTrigger", "collisionLayer": 1024, "rb": "Vezuviza"}]},)";

// Where a block stands once settled on the ground from its authored place.
void ExpectAuthored(const eng::Object& o) {
  EXPECT_NEAR(o.position().x, kVezuvizaAuthored.x, 1e-3f);
  EXPECT_NEAR(o.position().y, kVezuvizaAuthored.y, 0.05f);
}

// The escalator level with Vezuviza (a pushable block that freezes once pushed out of its track, x -3
// to 0) left of the hero, a lever for the lift (struck
// by the "Interactives" ball), the shaft's save managers and a check point at x = 1.2 that writes the
// shaft level file.
class ShaftSaves : public esctest::EscalatorLevelTest {
 protected:
  std::string Extra() const override {
    return std::string(R"(,
)") + kVezuviza + R"(
  {"name": "Lever", "position": [-6, 0], "behaviours": [
     {"type": "Rigidbody2D", "gravityScale": 0, "angularDrag": 8, "constraints": "FreezePosition"},
     {"type": "BoxCollider2D", "size": [0.2, 1.5]},
     {"type": "EscalatorSwitchController", "id": 2, "activatingColliderLayerDown": 1024, "targetRotationAngle": 60,
      "torqueForce": -60, "stopRotationTolerance": 4}]},
  {"name": "Ball", "layer": "Interactives", "position": [-5.9, 8], "behaviours": [{"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.2}]},
  {"name": "LiftSaves", "behaviours": [
     {"type": "BeehiveEscalatorSaveLoadManager", "escalatorPlatform": "Escalator/MovingPlatform", "escalatorSwitch": "Lever"}]},
  {"name": "CheckPoint", "position": [1.2, -1.5], "behaviours": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 3]},
     {"type": "CheckPointTrigger", "sceneDataToSave": "BeehiveShaftConveyorLvl"}]})";
  }
  void SetUp() override {
    SaveSystem::SetPersistentDataPath(data.path().string());
    SaveSystem::_saveBeehiveShaftConveyorData = {};
    EscalatorLevelTest::SetUp();
  }
  // The level again from its scene, as a second start finds it.
  void Restart() {
    TearDown();
    SaveSystem::_saveBeehiveShaftConveyorData = {};
    EscalatorLevelTest::SetUp();
  }
  eng::Object& Vezuviza() { return *Find("Vezuviza"); }
  eng::Object& Lever() { return *Find("Lever"); }
  beehive::EscalatorSwitchController& LeverSwitch() { return *Lever().GetBehaviour<beehive::EscalatorSwitchController>(); }
  std::filesystem::path LevelFile() const { return SaveSystem::GetFileName(SaveType::BeehiveShaftConveyorLvl); }
  bool LoadLevelFile() {
    auto task = SaveSystem::LoadAsync(SaveType::BeehiveShaftConveyorLvl);
    return harness->StepUntil([&] { return task.IsDone(); }, 2);
  }
  void StrikeLever() {
    auto* ball = Find("Ball")->GetBehaviour<eng::Rigidbody2D>();
    ball->SetPosition({-5.9f, 1.2f});
    ball->SetVelocity({0, -6});
  }
  // The hero slows down over the second half of a walk: long walks take a while.
  bool WalkTo(float x) {
    harness->Tap({x, -3.2f});
    harness->Seconds(0.4f);
    return harness->StepUntil([&] { return !hero->isMoving; }, 10);
  }

  beehive_test::DataFolder data;
};

TEST_F(ShaftSaves, ACheckPointSavesTheLiveShaftAndASecondStartContinuesFromIt) {
  // Play: push Vezuviza left, strike the lever (the lift rises), walk back to the check point.
  harness->Tap({-3.5f, -3.2f});
  ASSERT_TRUE(harness->StepUntil(
      [&] { return Vezuviza().GetBehaviour<eng::Rigidbody2D>()->bodyType == eng::BodyType::Static; }, 6))
      << "pushed out of its track, Vezuviza freezes";
  const float pushedTo = Vezuviza().position().x;
  ASSERT_LT(pushedTo, kVezuvizaAuthored.x - 1) << "the hero pushed Vezuviza";
  StrikeLever();
  ASSERT_TRUE(harness->StepUntil([&] { return !LeverSwitch().IsSwinging() && LeverSwitch().isSwitchTriggered; }, 6));
  ASSERT_TRUE(harness->StepUntil([&] { return !escalator->isEscalatorMoving; }, 6));
  ASSERT_NEAR(PlatformY(), 2.75f, 0.01f) << "the lift is up";
  ASSERT_TRUE(WalkTo(1.5f));
  auto* checkPoint = Find("CheckPoint")->GetBehaviour<beehive::CheckPointTrigger>();
  ASSERT_TRUE(harness->StepUntil([&] { return checkPoint->lastSave().IsValid() && checkPoint->lastSave().IsDone(); }, 3));
  ASSERT_TRUE(std::filesystem::exists(LevelFile()));
  const eng::Vec3 vezuviza = Vezuviza().position();

  // The file holds the live objects.
  const json file = json::parse(beehive_test::ReadFile(LevelFile()));
  EXPECT_NEAR(file["VezuvizaData"]["vezuvizaPosition"]["x"].get<float>(), vezuviza.x, 1e-4f);
  EXPECT_NEAR(file["BeehiveEscalatorData"]["switchActivatorRotation"].get<float>(), 60, 0.5f);
  EXPECT_NEAR(file["BeehiveEscalatorData"]["escalatorPlatformPosition"]["y"].get<float>(), 2.75f, 0.01f);
  EXPECT_NEAR(file["BeehiveEscalatorData"]["escalatorPlatformPosition"]["x"].get<float>(), 4, 0.01f);

  // A second start finds the authored level, and the level file puts the shaft back.
  Restart();
  ExpectAuthored(Vezuviza());
  ASSERT_NEAR(PlatformY(), -3.25f, 0.01f);
  ASSERT_TRUE(LoadLevelFile());
  EXPECT_TRUE(log.Contains("Beehive Shaft Conveyor Level data loaded!"));
  EXPECT_NEAR(Vezuviza().position().x, vezuviza.x, 1e-4f);
  EXPECT_NEAR(Vezuviza().position().y, vezuviza.y, 1e-4f);
  EXPECT_NEAR(Lever().rotation(), 60, 0.5f);
  EXPECT_NEAR(PlatformY(), 2.75f, 0.01f);

  // Play goes on from there: Vezuviza, moved out of its track, freezes again (it stood in the track
  // when the level came up); the restored lift goes down on the next switch.
  harness->Seconds(0.5f);
  EXPECT_NEAR(Vezuviza().position().x, vezuviza.x, 0.01f);
  EXPECT_EQ(Vezuviza().GetBehaviour<eng::Rigidbody2D>()->bodyType, eng::BodyType::Static);
  Switch();
  harness->Seconds(4.5f);
  EXPECT_NEAR(PlatformY(), -3.25f, 0.01f);
}

TEST_F(ShaftSaves, ABrokenFieldIsNamedAndTheLevelPlaysFromItsAuthoredState) {
  struct Case {
    const char* name;
    const char* text;
    const char* reported;
  };
  const Case cases[] = {
      {"LeverAngleAsText",
       R"({"VezuvizaData": {"vezuvizaPosition": {"x": -6.0, "y": -2.5, "z": 0.0}},
           "BeehiveEscalatorData": {"switchActivatorRotation": "steep", "escalatorPlatformPosition": {"x": 4.0, "y": 2.75, "z": 0.0}}})",
       "BeehiveEscalatorData.switchActivatorRotation: expected a number"},
      {"LiftHeightNull",
       R"({"BeehiveEscalatorData": {"switchActivatorRotation": 60.0, "escalatorPlatformPosition": {"x": 4.0, "y": null, "z": 0.0}}})",
       "BeehiveEscalatorData.escalatorPlatformPosition.y: expected a number"},
      {"VezuvizaNotAnObject", R"({"VezuvizaData": {"vezuvizaPosition": [1, 2, 3]}})",
       "VezuvizaData.vezuvizaPosition: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    beehive_test::WriteFile(LevelFile(), c.text);
    eng::log::Capture seen;
    ASSERT_TRUE(LoadLevelFile());
    EXPECT_TRUE(seen.Contains(eng::LogLevel::Error, LevelFile().string() + ": " + c.reported));
    EXPECT_FALSE(seen.Contains("Beehive Shaft Conveyor Level data loaded!"));
    ExpectAuthored(Vezuviza());
    EXPECT_NEAR(Lever().rotation(), 0, 1e-3f);
    EXPECT_NEAR(PlatformY(), -3.25f, 0.01f);
    EXPECT_EQ(beehive_test::ReadFile(LevelFile().string() + ".corrupt-1"), c.text) << "the player's file is kept";
    std::filesystem::remove(LevelFile().string() + ".corrupt-1");
    // Play goes on: the lever still sends the lift up.
    StrikeLever();
    ASSERT_TRUE(harness->StepUntil([&] { return !escalator->isEscalatorMoving && PlatformY() > 2.7f; }, 7));
  }
}

TEST(LiftSaves, LeverAnglesAreSavedFrom0To360AndAppliedAsSaved) {
  struct Case {
    float rotation, saved;
  };
  const Case cases[] = {{330, 330}, {-30, 330}, {0, 0}, {360, 0}, {725, 5}, {-1e-6f, 0}, {359.5f, 359.5f}};
  beehive_test::TestWorld harness;
  eng::Object* host = harness->CreateObject("LiftSaves");
  auto* saves = host->AddBehaviour<beehive::BeehiveEscalatorSaveLoadManager>();
  saves->escalatorSwitch = harness->CreateObject("Lever");
  saves->escalatorPlatform = harness->CreateObject("Lift");
  for (const Case& c : cases) {
    saves->escalatorSwitch->SetRotation(c.rotation);
    beehive::BeehiveEscalatorData data;
    saves->Save(data);
    EXPECT_NEAR(data.switchActivatorRotation, c.saved, 1e-3f) << c.rotation;
    EXPECT_GE(data.switchActivatorRotation, 0);
    EXPECT_LT(data.switchActivatorRotation, 360);
  }
  saves->Load({330, {6, 0.5f, 0}}).Forget();
  EXPECT_NEAR(saves->escalatorSwitch->rotation(), 330, 1e-3f) << "a saved 330 degrees is restored as 330";
  EXPECT_EQ(saves->escalatorPlatform->position(), (eng::Vec3{6, 0.5f, 0}));

  // Unwired parts keep what was saved for them.
  saves->escalatorSwitch = nullptr;
  saves->escalatorPlatform = nullptr;
  beehive::BeehiveEscalatorData data;
  saves->Save(data);
  EXPECT_EQ(data, (beehive::BeehiveEscalatorData{330, {6, 0.5f, 0}}));
}

// The escalator platform manager over the escalator level: the escalator (id 2) and a second one (id 5)
// whose record is still switched off when the level loads.
class PlatformSaves : public esctest::EscalatorLevelTest {
 protected:
  std::string Extra() const override {
    return R"(,
  {"name": "PlatformSaves", "behaviours": [{"type": "EscalatorPlatformSaveLoadManager"}]},
  {"name": "Escalator5", "position": [20, 0], "behaviours": [
     {"type": "Platform", "id": 5, "currentLocationPoint": [0, 1.5, 0], "isWalkAllowed": true, "enabled": false}]})";
  }
  beehive::EscalatorPlatformSaveLoadManager* Manager() { return beehive::EscalatorPlatformSaveLoadManager::instance(); }
};

TEST_F(PlatformSaves, AfterALoadItKnowsTheEscalatorsAndWaitsForTheSwitchedOffOne) {
  ASSERT_NE(Manager(), nullptr);
  EXPECT_EQ(Manager()->GetPlatforms().size(), 2u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "Total Platforms Found: 2"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "Platform ID: 5, Initial Position: (0.00, 1.50, 0.00)"));
  EXPECT_FALSE(log.Contains("Saving platfomrs in initialization:"));
  Find("Escalator5")->GetBehaviour<beehive::Platform>()->SetEnabled(true);
  Seconds(0.1f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "Saving platfomrs in initialization:2"));
}

TEST_F(PlatformSaves, SavedRecordsComeBackOnTheNextVisitAndUnknownIdsAreNamed) {
  // The lift goes up; its record follows on arrival.
  Switch();
  Seconds(4.5f);
  ASSERT_NEAR(PlatformY(), 2.75f, 0.01f);
  std::vector<beehive::EscalatorPlatformData> saved = {{99, {}, false, false, false}};  // emptied first
  Manager()->Save(saved);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_TRUE(log.Contains("Saving platforms: 2"));
  EXPECT_TRUE(log.Contains("Saving platfrom data for2"));
  const auto lift = std::find_if(saved.begin(), saved.end(), [](const auto& d) { return d.platformID == 2; });
  ASSERT_NE(lift, saved.end());
  EXPECT_NEAR(lift->currentLocationPoint.y, 2.75f, 0.01f);

  // The next visit starts from the authored level; the records put the lift back up and its activator
  // in the saved switch state, and a record for an escalator the level lacks is named.
  TearDown();
  SetUp();
  ASSERT_NEAR(PlatformY(), -3.25f, 0.01f);
  lift->escalatorSwitchStatus = true;
  saved.push_back({7, {1, 1, 0}, true, true, true});
  eng::log::Capture seen;
  Manager()->Load(saved);
  EXPECT_NEAR(PlatformY(), 2.75f, 0.01f);
  EXPECT_TRUE(Find("Escalator/MovingPlatform/Trigger")->GetBehaviour<beehive::EscalatorActivator>()->escalatorSwitch);
  EXPECT_TRUE(seen.Contains(eng::LogLevel::Warning, "Platform with ID 7 not found."));
  // The record without a lift under it is applied as far as it goes (the platform says what it lacks).
  EXPECT_TRUE(seen.Contains(eng::LogLevel::Warning, "Platform 5 on 'Escalator5': no escalator platform"));
  EXPECT_EQ(seen.CountOf(eng::LogLevel::Warning), 2u);
  // The restored lift answers its switch from the top.
  Switch();
  Seconds(4.5f);
  EXPECT_NEAR(PlatformY(), -3.25f, 0.01f);
}

}  // namespace

namespace {

// A small shaft level run by its own level scene manager (which makes the hero and, on a second start,
// loads the files): the trigger that marks the hero as inside the level, Vezuviza in its track, a lever and a lift watched by the lift's save manager, and a
// check point at x = 1.2 writing the shaft level file.
std::string ShaftLevel() {
  beehive_test::SmallLevel level;
  level.cameraX = 2;
  level.heroInputLinked = false;
  return level.Text(std::string(R"(
  {"name": "Level", "behaviours": [{"type": "LevelSceneManager", "heroTemplate": "Hero", "heroSpawnPoint": "Spawn",
     "sceneData": "BeehiveShaftConveyorLvl", "boundsMin": [-10, -10], "boundsMax": [12, 12]}]},
  {"name": "Spawn", "position": [0, -3]},
  {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [0, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [16, 1]}]},
)") + kVezuviza + R"(
  {"name": "Lift3", "position": [6, -3.25], "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
  {"name": "Lift3Lever", "position": [5, 0]},
  {"name": "LiftSaves", "behaviours": [
     {"type": "BeehiveEscalatorSaveLoadManager", "escalatorPlatform": "Lift3", "escalatorSwitch": "Lift3Lever"}]},
  {"name": "HeroEntersLevel", "position": [0.6, -1.5], "behaviours": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [0.2, 3]},
     {"type": "HeroEntersNewLevelTrigger", "heroObjectLayer": 64}]},
  {"name": "CheckPoint", "position": [1.2, -1.5], "behaviours": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 3]},
     {"type": "CheckPointTrigger", "sceneDataToSave": "BeehiveShaftConveyorLvl"}]})");
}

struct ShaftRun {
  explicit ShaftRun(const beehive_test::DataFolder& data) {
    SaveSystem::SetPersistentDataPath(data.path().string());
    SaveSystem::_saveHeroData = {};
    SaveSystem::_saveBeehiveShaftConveyorData = {};
    harness.quitAtEnd = true;
    level = harness.LoadText("ShaftLevel", ShaftLevel()) ? beehive::LevelSceneManager::instance() : nullptr;
  }
  bool Ready() {
    return level && harness.StepUntil([&] { return level->IsLevelReady(); }, 5);
  }
  eng::Object& Find(const char* path) { return *harness.Find(path); }
  eng::BodyType VezuvizaBody() { return Find("Vezuviza").GetBehaviour<eng::Rigidbody2D>()->bodyType; }

  beehive_test::TestWorld harness{beehive_test::kEverything, beehive_test::ShippedContentDir()};
  beehive::LevelSceneManager* level = nullptr;
};

TEST(ShaftLevel, ContinuingFromTheCheckPointRestoresVezuvizaTheLeverAndTheLift) {
  beehive_test::DataFolder data;
  eng::Vec3 vezuviza;
  {
    ShaftRun first(data);
    ASSERT_TRUE(first.Ready());
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::GetFileName(SaveType::BeehiveShaftConveyorLvl)));
    // The hero pushes Vezuviza out of its track, where it freezes.
    first.harness.Tap({-4, -3.2f});
    ASSERT_TRUE(first.harness.StepUntil([&] { return first.VezuvizaBody() == eng::BodyType::Static; }, 8));
    vezuviza = first.Find("Vezuviza").position();
    // Meanwhile the lever was struck and the lift went up (their own mechanics are tested elsewhere).
    first.Find("Lift3Lever").SetRotation(-30);
    first.Find("Lift3").SetPosition({6, 2.75f, 0});
    // Then the hero walks on to the check point.
    first.harness.Tap({1.6f, -3.2f});
    auto* checkPoint = first.Find("CheckPoint").GetBehaviour<beehive::CheckPointTrigger>();
    ASSERT_TRUE(first.harness.StepUntil(
        [&] { return checkPoint->lastSave().IsValid() && checkPoint->lastSave().IsDone(); }, 10));
  }
  const json file = json::parse(beehive_test::ReadFile(SaveSystem::GetFileName(SaveType::BeehiveShaftConveyorLvl)));
  EXPECT_NEAR(file["BeehiveEscalatorData"]["switchActivatorRotation"].get<float>(), 330, 1e-3f) << "-30 saved as 330";

  eng::log::Capture log;
  ShaftRun second(data);
  ASSERT_TRUE(second.Ready());
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Loading Hero Data Async", "Loading Scene Data",
                                                  "Beehive Shaft Conveyor Level data loaded!", "Hero Activated!"}));
  EXPECT_NEAR(second.Find("Vezuviza").position().x, vezuviza.x, 1e-3f);
  EXPECT_NEAR(second.Find("Vezuviza").position().y, vezuviza.y, 1e-3f);
  EXPECT_NEAR(second.Find("Lift3Lever").rotation(), 330, 1e-3f);
  EXPECT_EQ(second.Find("Lift3").position(), (eng::Vec3{6, 2.75f, 0}));
  EXPECT_GT(second.level->heroObject->position().x, 2.5f) << "the hero stands two units right of its saved place";
  // Moved out of its track as the level came up, Vezuviza freezes there again.
  second.harness.Seconds(0.5f);
  EXPECT_EQ(second.VezuvizaBody(), eng::BodyType::Static);
  EXPECT_NEAR(second.Find("Vezuviza").position().x, vezuviza.x, 1e-3f);
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 0u);
}

TEST(ShaftLevel, ABrokenLevelFileIsNamedAndTheLevelComesUpAsAuthored) {
  beehive_test::DataFolder data;
  SaveSystem::SetPersistentDataPath(data.path().string());
  const std::string path = SaveSystem::GetFileName(SaveType::BeehiveShaftConveyorLvl);
  const std::string text = R"({"VezuvizaData": {"vezuvizaPosition": {"x": -6.0, "y": "low", "z": 0.0}},
                              "BeehiveEscalatorData": {"switchActivatorRotation": 330.0,
                                                       "escalatorPlatformPosition": {"x": 6.0, "y": 2.75, "z": 0.0}}})";
  beehive_test::WriteFile(path, text);
  eng::log::Capture log;
  ShaftRun run(data);
  ASSERT_TRUE(run.Ready()) << "the level comes up";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path + ": VezuvizaData.vezuvizaPosition.y: expected a number"));
  EXPECT_EQ(run.Find("Lift3").position(), (eng::Vec3{6, -3.25f, 0})) << "nothing of the broken file is applied";
  EXPECT_NEAR(run.Find("Lift3Lever").rotation(), 0, 1e-3f);
  EXPECT_NEAR(run.Find("Vezuviza").position().x, -1.5f, 1e-3f);
  EXPECT_EQ(beehive_test::ReadFile(path + ".corrupt-1"), text) << "the player's file is kept aside";
  // Play goes on: the hero walks, Vezuviza is pushed out of its track and freezes.
  run.harness.Tap({-4, -3.2f});
  EXPECT_TRUE(run.harness.StepUntil([&] { return run.VezuvizaBody() == eng::BodyType::Static; }, 8));
}

}  // namespace
