// The beginning level past the bridge, played with a finger: the three mini hives are dragged up
// together and the rotator handle pops out; the hero pushes it into its chute and the blue hand sets
// it in its slot; the gate rises while the hero stands at it and sinks while the rotator is circled;
// the last check point saves the solved gate and the portal leads into the shaft. Wrong moves: hives
// raised one by one, walking away from a half-pushed handle, a rotator left half turned.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/flow/beehive_scene_manager.h"
#include "game/core/services.h"
#include "game/mechanisms/gate_controller.h"
#include "game/mechanisms/gate_opener_controller.h"
#include "game/mechanisms/rotator_controller.h"
#include "game/mechanisms/rotator_handle_in_slot.h"
#include "game/puzzles/hive_mini_state_manager.h"
#include "game/puzzles/mini_hives_controller.h"
#include "support/game_harness.h"

namespace {

using nlohmann::ordered_json;
using beehive::GateController;

constexpr float kPlateauY = 2.0f;
// A hero file holds x; continuing places the hero two units on, so 42.5 starts it at 44.5, off the bridge.
constexpr float kStartX = 42.5f;
constexpr eng::Vec2 kRotator{59.2f, 6.4f};
constexpr float kGateTriggerX = 61.5f, kGateX = 64.0f, kCheckPoint3X = 67.5f;
constexpr float kChuteX = 58.0f;
const char* kLevel = "lvl_beehiveBeginningLvl:";

void Write(const beehive_test::DataFolder& data, const char* name, const std::string& text) {
  std::ofstream(beehive_test::DataFile(data, name), std::ios::binary) << text;
}

std::string HeroFile(float x, float y) {
  return R"({"HeroData": {"Position": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
         R"(, "z": 0}, "isEnteringNewLevel": false}})";
}

// The files of a player who has come over the bridge: the level, the hero at x on the plateau, the
// honey puzzle solved (the key on its plate) and the gate as given.
void StartOnThePlateau(const beehive_test::DataFolder& data, float x, bool gateSolved = false) {
  Write(data, "/game_save.save", R"({"SceneSaveData": {"SceneID": "lvl_beehiveBeginningLvl"}})");
  Write(data, "/hero_save.save", HeroFile(x, kPlateauY));
  Write(data, "/lvl_beehiveBeginningLvl_save.save",
        std::string(R"({"HoneyDragPuzzleData": {"puzzleKeyPosition": {"x": 11.5, "y": -0.55, "z": 0},)") +
            R"( "isDragPuzzleLeftClickBarrierActive": true, "isKeyOnActivator": true},)" +
            R"( "BeehiveGatePuzzleData": {"isGatePuzzleSolved": )" + (gateSolved ? "true" : "false") + "}}");
}

class PlateauBeats : public ::testing::Test {
 protected:
  void Start(float x = kStartX, bool gateSolved = false) {
    StartOnThePlateau(data, x, gateSolved);
    game = std::make_unique<beehive_test::GameRun>(data);
    ASSERT_TRUE(game->started()) << game->app().error();
    ASSERT_TRUE(game->WaitPlayable());
    game->Seconds(0.5f);
  }
  eng::Object* Find(const std::string& path) { return game->Find(kLevel + path); }
  float HeroX() { return game->Hero()->position().x; }
  bool HeroIdle() { return game->HeroState()->StateName() == "HeroIdle"; }
  // Taps the plateau at x and waits until the hero stops.
  void WalkTo(float x, float seconds = 10) {
    game->Tap({x, kPlateauY});
    game->Seconds(0.4f);
    ASSERT_TRUE(game->StepUntil([&] { return HeroIdle(); }, seconds)) << "the hero is still walking at " << HeroX() << " (" << game->HeroState()->StateName() << ")";
  }
  // A finger on the hive's top goes 4 units up in 0.4 s and lifts.
  void RaiseHive(const std::string& hive) {
    const eng::Vec2 top = game->PointOf(kLevel + hive + "/Top/Dome");
    game->Drag(top, {top.x, top.y + 4}, 24);
  }
  float TopY(const std::string& hive) { return Find(hive + "/Top")->localPosition().y; }
  bool HandleOut() { return Find("RotatorHandle") && Find("RotatorHandle")->activeSelf(); }
  bool RotatorLive() { return beehive::GateOpenerController::rotationActivated; }
  float GateY() { return Find("GateArea/Gate")->localPosition().y; }
  // Down on the rotator, held past the tap window (that enables turning), then moved around it at
  // radius 1 by `degrees`, 4 degrees a frame.
  void HoldAndCircle(float degrees, bool lift = true) {
    game->Press(kRotator);
    game->Seconds(0.35f);
    const int frames = static_cast<int>(std::fabs(degrees) / 4);
    for (int i = 1; i <= frames; ++i) {
      const float a = (degrees > 0 ? 4.f : -4.f) * static_cast<float>(i) * 3.14159265f / 180;
      game->Move({kRotator.x + std::cos(a), kRotator.y + std::sin(a)});
      game->Frames(1);
    }
    if (lift) Lift();
  }
  void Lift() {
    game->Release(kRotator);
    game->Frames(2);
  }
  void SolveTheHives() {
    WalkTo(46.5f);
    for (const char* hive : {"Hive21", "Hive22", "Hive23"}) RaiseHive(hive);
    ASSERT_TRUE(game->StepUntil([&] { return HandleOut(); }, 1)) << "the handle did not pop out";
  }
  // The hero pushes the handle into the chute; the blue hand's cutscene sets it in its slot.
  void PushTheHandleIn() {
    game->Tap({59.0f, kPlateauY});
    ASSERT_TRUE(game->StepUntil([&] { return RotatorLive(); }, 20)) << "the handle never reached its slot";
    game->Seconds(0.8f);  // the rotator's activation
  }
  void RaiseTheGate() {
    WalkTo(kGateTriggerX);
    ASSERT_TRUE(game->StepUntil([&] { return GateController::isRotationAllowed; }, 5)) << "the gate did not rise";
  }

  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameRun> game;
};

TEST_F(PlateauBeats, TheThreeHivesRaisedTogetherPopTheHandleOutButOneByOneTheyDoNot) {
  Start();
  WalkTo(46.5f);
  EXPECT_NEAR(HeroX(), 46.5f, 0.3f);
  EXPECT_TRUE(Find("MiniHivesZoom/Close")->activeSelf()) << "the hives' zoom camera is on";
  eng::Object* clue = game->Find("UI:UI/HUD/Top/BtnClue");
  ASSERT_NE(clue, nullptr);
  EXPECT_TRUE(clue->activeInHierarchy()) << "the hives have a clue";
  // One at a time: each has sunk back before the next is up.
  for (const char* hive : {"Hive21", "Hive22", "Hive23"}) {
    RaiseHive(hive);
    EXPECT_GE(TopY(hive), 3.0f) << hive << " reached its full height";
    EXPECT_NEAR(HeroX(), 46.5f, 0.3f) << "a drag on a hive does not walk the hero";
    game->Seconds(3.2f);
  }
  EXPECT_FALSE(HandleOut());
  EXPECT_FALSE(beehive::MiniHivesController::isDone);
  game->Seconds(2.5f);
  // Back to back: all three perform at once.
  for (const char* hive : {"Hive21", "Hive22", "Hive23"}) RaiseHive(hive);
  ASSERT_TRUE(game->StepUntil([&] { return HandleOut(); }, 1));
  EXPECT_TRUE(beehive::MiniHivesController::isDone);
  EXPECT_TRUE(Find("HandleClickBarrier")->activeSelf()) << "no way back onto the bridge while the handle is out";
  EXPECT_NEAR(Find("RotatorHandle")->position().x, 55.3f, 0.1f);
}

TEST_F(PlateauBeats, TheHandlePushedIntoItsChuteIsSetInItsSlotByTheBlueHand) {
  Start();
  SolveTheHives();
  // Wrong move: the hero pushes the handle part of the way, then walks back; it does not pull it.
  WalkTo(56.0f);
  const float pushedTo = Find("RotatorHandle")->position().x;
  EXPECT_GT(pushedTo, 55.6f) << "the hero pushed the handle";
  EXPECT_LT(pushedTo, kChuteX - 0.4f);
  WalkTo(52.0f);
  game->Seconds(1);
  EXPECT_NEAR(Find("RotatorHandle")->position().x, pushedTo, 0.05f) << "walking away leaves the handle where it is";
  EXPECT_FALSE(RotatorLive());
  EXPECT_FALSE(Find("Rotator")->activeSelf());
  // Now all the way: the handle drops into the chute, the hand comes for it.
  game->Tap({59.0f, kPlateauY});
  ASSERT_TRUE(game->StepUntil([&] { return !*beehive::services::GameInteractionAllowed(); }, 15))
      << "the handle never reached the hand's trigger; it is at " << Find("RotatorHandle")->position().x;
  EXPECT_NEAR(Find("RotatorHandle")->position().x, kChuteX, 0.25f);
  EXPECT_LT(Find("RotatorHandle")->position().y, kPlateauY) << "down in the chute";
  // Wrong move: walking away to pull it back out. The hand has the touches until it is done.
  const float heroAt = HeroX();
  game->Tap({52.0f, kPlateauY});
  game->Seconds(1.5f);
  EXPECT_NEAR(HeroX(), heroAt, 0.1f) << "a tap during the hand's cutscene walks nowhere";
  ASSERT_TRUE(game->StepUntil([&] { return RotatorLive(); }, 10));
  EXPECT_TRUE(*beehive::services::GameInteractionAllowed()) << "play resumes after the cutscene";
  EXPECT_FALSE(Find("RotatorHandle")->activeSelf()) << "the hand took the loose handle";
  EXPECT_TRUE(Find("Rotator")->activeSelf());
  EXPECT_TRUE(Find("HandleSlot/HandleSprite/Look")->activeSelf()) << "the handle shows in its slot";
  EXPECT_FALSE(Find("HandleClickBarrier")->activeSelf());
  EXPECT_FALSE(Find("HandleChute/BlueHandTrigger")->activeSelf());
  EXPECT_FALSE(Find("BlueHandTimeline/BlueHandCamera")->activeSelf());
  game->Seconds(0.8f);
  EXPECT_EQ(beehive::BeehiveSceneManager::instance()->gateOpenerController->GateRotator()->CurrentState(),
            beehive::RotatorMovementStates::Activating);
}

TEST_F(PlateauBeats, TheGateRisesAtTheHeroAndCirclingTheRotatorSinksItForGood) {
  Start();
  SolveTheHives();
  PushTheHandleIn();
  const float sunk = GateY();
  EXPECT_LT(sunk, -2.0f) << "the gate waits below the floor";
  // Wrong move: the rotator before the gate is up only shakes.
  WalkTo(kGateTriggerX);
  RaiseTheGate();
  EXPECT_NEAR(GateY(), 0, 0.01f);
  EXPECT_TRUE(game->Get<eng::Animator>(std::string(kLevel) + "HandleSlot")->GetBool("IsFadeIn"));
  // Wrong move: a rotator left half turned springs back; the gate waits where it was left.
  HoldAndCircle(60);
  const float half = GateY();
  EXPECT_LT(half, -0.2f);
  EXPECT_GT(half, sunk + 0.2f);
  EXPECT_FALSE(beehive::RotatorController::movementStarted);
  EXPECT_FALSE(beehive::BeehiveSceneManager::isGatePuzzleSolved);
  // Circled on for 3 s: the gate goes down and the puzzle is solved.
  eng::log::Capture log;
  HoldAndCircle(720);
  EXPECT_TRUE(beehive::BeehiveSceneManager::isGatePuzzleSolved);
  EXPECT_NEAR(GateY(), sunk, 0.01f);
  EXPECT_EQ(Find("GateClickBarrier"), nullptr) << "the way past the gate is open";
  EXPECT_TRUE(log.Contains("Playing clip 'PuzzleActionsSFX_PuzzleSolved"));
  // The way on: the hero walks past the sunk gate.
  WalkTo(68.0f);
  EXPECT_NEAR(HeroX(), 68.0f, 0.3f);
  game->Seconds(1.5f);
  EXPECT_NEAR(GateY(), sunk, 0.01f) << "a solved gate stays down when the hero leaves its trigger";
}

TEST_F(PlateauBeats, TheLastCheckPointSavesTheSolvedGateAndContinuingRestoresItAndTheHero) {
  Start(64.0f, true);
  EXPECT_NEAR(HeroX(), 66.0f, 0.1f);
  EXPECT_EQ(Find("GateClickBarrier"), nullptr) << "a solved gate leaves no barrier";
  eng::log::Capture log;
  WalkTo(kCheckPoint3X);
  ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Beehive Beginning Level data saved!"); }, 5))
      << "the check point saved nothing";
  const ordered_json level =
      ordered_json::parse(beehive_test::ReadFile(beehive_test::DataFile(data, "/lvl_beehiveBeginningLvl_save.save")));
  EXPECT_EQ(level["BeehiveGatePuzzleData"]["isGatePuzzleSolved"], true);
  EXPECT_EQ(level["HoneyDragPuzzleData"]["isKeyOnActivator"], true);
  const ordered_json hero = ordered_json::parse(beehive_test::ReadFile(beehive_test::DataFile(data, "/hero_save.save")));
  const float savedX = hero["HeroData"]["Position"]["x"].get<float>();
  EXPECT_NEAR(savedX, kCheckPoint3X, 1.5f);
  game.reset();

  // Continue from those files.
  game = std::make_unique<beehive_test::GameRun>(data);
  ASSERT_TRUE(game->started()) << game->app().error();
  ASSERT_TRUE(game->WaitPlayable());
  game->Seconds(1.0f);
  EXPECT_NEAR(HeroX(), savedX + 2, 0.1f) << "two units on from where it was saved, short of the exit";
  EXPECT_NEAR(game->Hero()->position().y, kPlateauY, 0.1f);
  EXPECT_TRUE(beehive::BeehiveSceneManager::isGatePuzzleSolved);
  EXPECT_LT(GateY(), -2.0f) << "the solved gate is down";
  EXPECT_EQ(Find("GateClickBarrier"), nullptr);
  EXPECT_TRUE(game->Get<beehive::RotatorHandleInSlot>(std::string(kLevel) + "HandleSlot/HandleInSlot")->isDroppedIdle);
  EXPECT_TRUE(Find("HandleSlot/HandleInSlot/Look")->activeSelf()) << "the handle rests in its slot";
  // Walking back to the gate does not raise it again.
  WalkTo(kGateTriggerX + 0.5f);
  game->Seconds(1.5f);
  EXPECT_LT(GateY(), -2.0f);
}

TEST_F(PlateauBeats, WalkingIntoThePortalLoadsTheShaft) {
  Start(66.0f, true);
  game->Tap({75.0f, kPlateauY});
  ASSERT_TRUE(game->StepUntil([&] { return game->world().GetSceneByName("lvl_beehiveShaftConveyorLvl") != nullptr; }, 15))
      << "the portal loaded nothing; the hero is at " << HeroX();
  ASSERT_TRUE(game->WaitPlayable());
  EXPECT_EQ(game->world().GetSceneByName("lvl_beehiveBeginningLvl"), nullptr);
  const ordered_json hero = ordered_json::parse(beehive_test::ReadFile(beehive_test::DataFile(data, "/hero_save.save")));
  EXPECT_EQ(hero["HeroData"]["isEnteringNewLevel"], true) << "the level was left through its exit";
}

}  // namespace
