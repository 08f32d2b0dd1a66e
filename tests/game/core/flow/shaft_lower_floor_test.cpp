// The shaft level's lower floor played with a finger, and continued from its check points: the first
// one (before the jar) brings back a level with the bee still jarred; the one on floor 2, reached by
// freeing the bee, pushing Vezuviza off its track, bouncing a bee ball into the lever and riding lift 3
// up, brings back the bee at the hero's side, Vezuviza where it froze, the lever swung and the lift up.
// Bugs pop until a hive cell is tapped; on floor 2 the bee parks in its jar spot.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/companion/companion_manager.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/check_point_trigger.h"
#include "support/game_harness.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kShaft = "lvl_beehiveShaftConveyorLvl:";
constexpr float kCheckPoint1X = 5.5f, kCheckPoint2X = 28.2f;
constexpr float kVezuvizaStartX = 15.0f, kLiftTopY = 6.75f, kLiftBottomY = -3.25f;
constexpr float kFloor1Y = -3.0f, kFloor2Y = 7.0f;

void StartInTheShaft(const beehive_test::DataFolder& data) {
  std::ofstream(beehive_test::DataFile(data, "/game_save.save"), std::ios::binary)
      << R"({"SceneSaveData": {"SceneID": "lvl_beehiveShaftConveyorLvl"}})";
}

ordered_json Saved(const beehive_test::DataFolder& data, const char* file) {
  return ordered_json::parse(beehive_test::ReadFile(beehive_test::DataFile(data, file)));
}

class ShaftLowerFloor : public ::testing::Test {
 protected:
  void SetUp() override {
    StartInTheShaft(data);
    Start();
  }
  void Start() {
    game = std::make_unique<beehive_test::GameRun>(data);
    ASSERT_TRUE(game->started()) << game->app().error();
    ASSERT_TRUE(game->WaitPlayable());
    game->Seconds(0.5f);
  }
  void Restart() {
    game.reset();
    Start();
  }
  eng::Object* Object(const std::string& path) { return game->Find(kShaft + path); }
  eng::Vec3 At(const std::string& path) {
    eng::Object* o = Object(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->position() : eng::Vec3{};
  }
  eng::Object* Bee() { return game->Level()->companionObject.get(); }
  beehive::CompanionManager* BeeManager() { return Bee()->GetBehaviour<beehive::CompanionManager>(); }
  bool VezuvizaFrozen() {
    auto* body = Object("Vezuviza")->GetBehaviour<eng::Rigidbody2D>();
    return body && body->bodyType == eng::BodyType::Static;
  }
  bool HeroIdle() { return game->HeroState()->StateName() == "HeroIdle"; }
  // The hero walks through that check point: its five files are written.
  void SaveAt(const char* checkPoint, float x, float y) {
    auto* trigger = game->Get<beehive::CheckPointTrigger>(kShaft + std::string(checkPoint));
    ASSERT_NE(trigger, nullptr) << checkPoint;
    ASSERT_FALSE(trigger->lastSave().IsValid()) << checkPoint << " saved before the hero got there";
    game->Tap({x + 0.6f, y + 1.0f});
    ASSERT_TRUE(game->StepUntil([&] { return game->Hero()->position().x > x - 0.5f; }, 8)) << "never reached x " << x;
    ASSERT_TRUE(game->StepUntil([&] { return trigger->lastSave().IsValid() && trigger->lastSave().IsDone(); }, 5))
        << checkPoint << " never finished saving";
    ASSERT_TRUE(std::filesystem::exists(beehive_test::DataFile(data, "/lvl_beehiveShaftConveyorLvl_save.save")));
  }

  // S2 and S3 by touch, from the spawn to the top of lift 3.
  void PlayUpToFloor2() {
    game->Tap({8.0f, -2.0f});
    game->Seconds(1.4f);
    game->Tap({12.5f, -2.0f});
    ASSERT_TRUE(game->StepUntil([&] { return Bee()->activeSelf(); }, 6)) << "the jar never burst";
    ASSERT_TRUE(game->StepUntil([&] { return game->Find("UI:UI/Popups/InfoPopUp") &&
                                             game->Find("UI:UI/Popups/InfoPopUp")->activeInHierarchy(); }, 6))
        << "no info popup on the way out of the jar";
    game->Seconds(0.8f);
    ASSERT_TRUE(game->TapUi("UI:UI/Popups/InfoPopUp/BtnContinue"));
    game->Seconds(0.5f);
    // Take the bee and fly it across its fly area; the next walk calls it back.
    game->Tap(game->PointOf(*Bee()));
    game->Seconds(0.6f);
    game->Tap({16.5f, 2.5f});
    ASSERT_TRUE(game->StepUntil([&] { return std::hypot(Bee()->position().x - 16.5f, Bee()->position().y - 2.5f) < 0.2f; }, 6))
        << "the bee did not fly; it is at " << Bee()->position().x << ", " << Bee()->position().y;
    game->Tap({17.0f, -2.0f});
    game->Seconds(1.0f);
    game->Tap({21.5f, -2.0f});
    ASSERT_TRUE(game->StepUntil([&] { return VezuvizaFrozen(); }, 12)) << "Vezuviza never froze";
    const float liftTop = At("Lift3").y;
    EXPECT_NEAR(liftTop, kLiftTopY, 0.01f) << "lift 3 waits at floor 2";
    game->TapObject(std::string(kShaft) + "Hex41");
    ASSERT_TRUE(game->StepUntil([&] { return At("Lift3").y < kLiftBottomY + 0.01f; }, 10))
        << "the bee ball never swung the lever";
    game->Seconds(0.5f);
    game->DoubleTap({24.0f, -2.0f});
    game->Seconds(0.5f);
    ASSERT_TRUE(game->StepUntil([&] { return HeroIdle(); }, 4));
    EXPECT_NEAR(game->Hero()->position().x, 24.0f, 0.3f) << "over Vezuviza";
    // Walking back into its face: the face feels the hero (how far a springy face throws the hero back
    // depends on the speed it comes at, so only the bump is checked here).
    {
      eng::log::Capture log;
      game->Tap({19.0f, -2.0f});
      ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Playing clip 'VezuvizaSFX_HeroHit"); }, 4))
          << "no bump; the hero stands at " << game->Hero()->position().x << ", Vezuviza at " << At("Vezuviza").x;
      game->Seconds(1.0f);
      EXPECT_GT(game->Hero()->position().x, At("Vezuviza").x + 1.6f) << "the hero stays on the lift's side";
    }
    game->TapObject(std::string(kShaft) + "Lift3/TapArea");
    ASSERT_TRUE(game->StepUntil([&] { return At("Lift3").y > kLiftTopY - 0.01f; }, 10)) << "lift 3 never rose";
    game->Seconds(0.5f);
    EXPECT_NEAR(game->Hero()->position().y, kFloor2Y, 0.35f) << "the hero rode up";
  }

  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameRun> game;
};

TEST_F(ShaftLowerFloor, BugsPopWhenTappedUntilAHiveCellHasBeenTapped) {
  eng::Ref<eng::Object> bug1 = Object("Bugs/Bug1");
  ASSERT_TRUE(bug1);
  game->TapObject(std::string(kShaft) + "Bugs/Bug1");
  ASSERT_TRUE(game->StepUntil([&] { return !bug1; }, 2)) << "a tapped bug pops";
  game->Tap({15.0f, -2.0f});  // on towards the cells
  ASSERT_TRUE(game->StepUntil([&] { return game->Hero()->position().x > 12.0f; }, 12));
  game->TapObject(std::string(kShaft) + "Hex42");
  game->Seconds(0.5f);
  eng::Ref<eng::Object> bug3 = Object("Bugs/Bug3");
  ASSERT_TRUE(bug3);
  game->TapObject(std::string(kShaft) + "Bugs/Bug3");
  game->Seconds(1.0f);
  EXPECT_TRUE(bug3) << "once a cell was tapped, the bugs stay";
}

TEST_F(ShaftLowerFloor, ContinuingFromTheFirstCheckPointShowsTheBeeStillInItsJar) {
  ASSERT_NO_FATAL_FAILURE(SaveAt("CheckPoint1", kCheckPoint1X, kFloor1Y));
  const ordered_json bee = Saved(data, "/companion_save.save")["CompanionData"];
  EXPECT_EQ(bee["isActive"], false) << "the bee is still jarred";
  const ordered_json level = Saved(data, "/lvl_beehiveShaftConveyorLvl_save.save");
  EXPECT_NEAR(level["VezuvizaData"]["vezuvizaPosition"]["x"].get<float>(), kVezuvizaStartX, 0.05f);
  EXPECT_NEAR(level["BeehiveEscalatorData"]["escalatorPlatformPosition"]["y"].get<float>(), kLiftTopY, 0.01f);
  EXPECT_NEAR(level["BeehiveEscalatorData"]["switchActivatorRotation"].get<float>(), 0, 0.5f);

  const float savedX = Saved(data, "/hero_save.save")["HeroData"]["Position"]["x"].get<float>();
  EXPECT_NEAR(savedX, kCheckPoint1X, 1.0f);
  Restart();
  EXPECT_NEAR(game->Hero()->position().x, savedX + 2.0f, 0.05f) << "two units on from where the check point saved it";
  EXPECT_NEAR(game->Hero()->position().y, kFloor1Y, 0.1f);
  EXPECT_FALSE(Bee()->activeSelf()) << "no bee until the jar bursts";
  EXPECT_FALSE(BeeManager()->isCompanionActive);
  eng::Object* jar = Object("RovedJar/Jar");
  ASSERT_NE(jar, nullptr);
  EXPECT_TRUE(jar->activeInHierarchy()) << "the jar is whole";
  EXPECT_NEAR(At("Vezuviza").x, kVezuvizaStartX, 0.05f);
  EXPECT_FALSE(VezuvizaFrozen()) << "Vezuviza can still be pushed";
  EXPECT_NEAR(At("Lift3").y, kLiftTopY, 0.01f);

  // The jar still frees the bee after the continue.
  game->Tap({8.0f, -2.0f});
  game->Seconds(1.4f);
  game->Tap({12.5f, -2.0f});
  EXPECT_TRUE(game->StepUntil([&] { return Bee()->activeSelf() && BeeManager()->isCompanionActive; }, 8));
}

TEST_F(ShaftLowerFloor, ContinuingFromTheFloor2CheckPointRestoresTheBeeVezuvizaTheLeverAndTheLift) {
  ASSERT_NO_FATAL_FAILURE(PlayUpToFloor2());
  const float frozenX = At("Vezuviza").x;
  EXPECT_GT(frozenX, 20.5f) << "off its track";
  ASSERT_NO_FATAL_FAILURE(SaveAt("CheckPoint2", kCheckPoint2X, kFloor2Y));

  const ordered_json bee = Saved(data, "/companion_save.save")["CompanionData"];
  EXPECT_EQ(bee["isActive"], true);
  EXPECT_EQ(bee["isWithHero"], true);
  EXPECT_EQ(bee["isStatic"], false);
  const ordered_json level = Saved(data, "/lvl_beehiveShaftConveyorLvl_save.save");
  EXPECT_NEAR(level["VezuvizaData"]["vezuvizaPosition"]["x"].get<float>(), frozenX, 0.01f);
  EXPECT_NEAR(level["BeehiveEscalatorData"]["escalatorPlatformPosition"]["y"].get<float>(), kLiftTopY, 0.01f);
  EXPECT_NEAR(level["BeehiveEscalatorData"]["switchActivatorRotation"].get<float>(), 60, 1);
  const ordered_json panel = Saved(data, "/settings_controlActivatorsPanel_save.save");

  const float savedX = Saved(data, "/hero_save.save")["HeroData"]["Position"]["x"].get<float>();
  Restart();
  EXPECT_NEAR(savedX, kCheckPoint2X, 1.0f);
  EXPECT_NEAR(game->Hero()->position().x, savedX + 2.0f, 0.05f) << "on floor 2, two units on from the saved point";
  game->Seconds(1.5f);  // the bee flies back to its slot
  EXPECT_NEAR(game->Hero()->position().y, kFloor2Y, 0.1f);
  ASSERT_TRUE(Bee()->activeSelf()) << "the freed bee is back";
  EXPECT_TRUE(BeeManager()->isCompanionActive);
  EXPECT_TRUE(BeeManager()->isCompanionWithHero);
  EXPECT_FALSE(BeeManager()->isCompanionStatic);
  EXPECT_EQ(Bee()->parent(), game->HeroState()->companionSlot.get()) << "at the hero's side";
  ASSERT_NE(Object("RovedJar"), nullptr);
  EXPECT_FALSE(Object("RovedJar")->activeSelf()) << "the burst jar's trigger stays off";
  EXPECT_FALSE(Object("RovedJar/Jar")->activeSelf()) << "the jar stays broken";
  EXPECT_NEAR(At("Vezuviza").x, frozenX, 0.01f) << "Vezuviza where it froze";
  EXPECT_NEAR(At("Lift3").y, kLiftTopY, 0.01f) << "lift 3 at floor 2";
  EXPECT_NEAR(std::fmod(Object("Lift3Lever")->rotation() + 360.0f, 360.0f), 60, 1) << "the lever stays swung";
  eng::Object* controls = game->Find("UI:UI/HUD/Top/ControlPanel");
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->activeInHierarchy(), panel["ControlActivatorsPanelData"]["isPanelActive"].get<bool>());
  EXPECT_TRUE(controls->activeInHierarchy()) << "the bee's control panel shows again";
}

// Floor 2's jar spot is ready for the bee: continued at the floor 2 check point, the bee is taken and
// sent into the spot's fly area at the jar; it rolls in and stays, and control goes back to the hero.
TEST_F(ShaftLowerFloor, OnFloor2TheBeeFlownIntoTheJarSpotParksThere) {
  ASSERT_NO_FATAL_FAILURE(PlayUpToFloor2());
  ASSERT_NO_FATAL_FAILURE(SaveAt("CheckPoint2", kCheckPoint2X, kFloor2Y));
  Restart();
  for (float x : {35.0f, 41.0f, 46.0f}) {  // a tap ahead now and then keeps the walk brisk
    game->Tap({x, kFloor2Y + 1.0f});
    game->Seconds(1.5f);
  }
  ASSERT_TRUE(game->StepUntil([&] { return game->Hero()->position().x > 45.5f && HeroIdle(); }, 15))
      << "the hero is at " << game->Hero()->position().x;
  game->Seconds(1.5f);  // the bee catches up
  eng::Object* filled = Object("JarSpot/JarFilled");
  ASSERT_NE(filled, nullptr);
  EXPECT_FALSE(filled->activeSelf()) << "the jar waits empty";
  game->Tap(game->PointOf(*Bee()));
  game->Seconds(0.6f);
  ASSERT_FALSE(BeeManager()->isCompanionWithHero) << "the tap took the bee";
  const eng::Vec3 jar = At("JarSpot");
  game->Tap({jar.x, jar.y + 0.8f});
  ASSERT_TRUE(game->StepUntil([&] { return BeeManager()->isCompanionStatic; }, 6))
      << "the bee never parked; it is at " << Bee()->position().x << ", " << Bee()->position().y;
  EXPECT_FALSE(Bee()->activeSelf()) << "it rolled into the jar";
  EXPECT_TRUE(filled->activeSelf());
  EXPECT_FALSE(Object("JarSpot/JarEmpty")->activeSelf());
  // The next tap walks the hero; the parked bee stays in its jar.
  game->Tap({42.0f, kFloor2Y + 1.0f});
  game->Seconds(2.0f);
  EXPECT_LT(game->Hero()->position().x, 45.0f);
  EXPECT_TRUE(BeeManager()->isCompanionStatic);
  EXPECT_FALSE(Bee()->activeSelf());
}

}  // namespace
