// The beginning level's entry and honey drag puzzle, played with a finger: a wax log is hopped, the
// greeter shakes and talks through its chat icon; the blobs slide aside and the key drops onto its
// plate; wrong moves leave it where it is; the reset button puts everything back; continuing from the
// first check point shows the puzzle unsolved and the step down. The step ride, the plateau and the
// bridge are in level_step_and_bridge_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/camera/camera_framing.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "game/camera/camera_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/check_point_trigger.h"
#include "game/mechanisms/escalator_puzzle_key_activator.h"
#include "game/ui/speech_bubble_manager.h"
#include "support/game_harness.h"

namespace {

using nlohmann::ordered_json;

constexpr float kPlateX = 11.5f, kShelfTopY = -0.9f;

void Write(const beehive_test::DataFolder& data, const char* name, const std::string& text) {
  std::ofstream(beehive_test::DataFile(data, name), std::ios::binary) << text;
}

// A game file naming the level: the game starts in it, at the spawn point.
void StartInTheLevel(const beehive_test::DataFolder& data) {
  Write(data, "/game_save.save", R"({"SceneSaveData": {"SceneID": "lvl_beehiveBeginningLvl"}})");
}

eng::Vec3 At(beehive_test::GameRun& game, const std::string& path) {
  eng::Object* o = game.Find("lvl_beehiveBeginningLvl:" + path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->position() : eng::Vec3{};
}

// A finger drags the blob by dx along its row, at a player's pace (0.8 s), then the pieces settle.
void SlideBlob(beehive_test::GameRun& game, const std::string& blob, float dx) {
  const eng::Vec3 p = At(game, "HoneyDrag/" + blob);
  game.Drag({p.x, p.y}, {p.x + dx, p.y}, 48);
  game.Seconds(1.0f);
}

bool KeyOnPlate(beehive_test::GameRun& game) {
  const eng::Vec3 key = At(game, "HoneyDrag/Key");
  return beehive::EscalatorPuzzleKeyActivator::isKeyOnActivator && std::fabs(key.x - kPlateX) < 0.4f &&
         std::fabs(key.y - (kShelfTopY + 0.15f)) < 0.15f;
}

bool CheckPointsDone(beehive_test::GameRun& game) {
  for (auto* checkPoint : game.world().FindObjectsOfType<beehive::CheckPointTrigger>())
    if (checkPoint->lastSave().IsValid() && !checkPoint->lastSave().IsDone()) return false;
  return true;
}

class HoneyDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    StartInTheLevel(data);
    game = std::make_unique<beehive_test::GameRun>(data);
    ASSERT_TRUE(game->started()) << game->app().error();
    ASSERT_TRUE(game->WaitPlayable());
    keyStart = At(*game, "HoneyDrag/Key");
  }
  void SlideAllAside() {
    for (const char* blob : {"Blob12", "Blob13", "Blob14"}) SlideBlob(*game, blob, -2.5f);
  }
  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameRun> game;
  eng::Vec3 keyStart;
};

TEST_F(HoneyDrag, TheGreeterShakesWhenTappedAndTalksThroughItsChatIcon) {
  eng::log::Capture log;
  auto* chat = game->Find("lvl_beehiveBeginningLvl:Greeter")->GetBehaviour<beehive::SpeechBubbleManager>();
  ASSERT_NE(chat, nullptr);
  EXPECT_FALSE(chat->isChatIco) << "no icon far from the greeter";
  // The wax log stops a walk; a double tap hops over it.
  game->Tap({1.0f, -2.3f});
  game->Seconds(2.0f);
  EXPECT_GT(game->Hero()->position().x, 4.2f) << "walked through the wax log";
  game->DoubleTap({3.0f, -2.3f});
  ASSERT_TRUE(game->StepUntil([&] { return game->Hero()->position().x < 3.2f; }, 3)) << "no hop over the wax log";
  game->TapObject("lvl_beehiveBeginningLvl:Greeter/Touch");
  // A single tap acts once the double-tap window has passed.
  ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Playing clip 'MiscSFX_InteractiveCreature"); }, 1));
  EXPECT_TRUE(game->Find("lvl_beehiveBeginningLvl:Greeter/Look")->GetBehaviour<eng::Animator>()->GetBool("isShaking"));
  ASSERT_TRUE(game->StepUntil([&] { return chat->isChatIco; }, 5)) << "the hero never reached the greeter";
  game->Seconds(0.5f);  // the icon opens
  const std::vector<std::string> said{"Welcome to the hive, little one!", "The honey blobs up there hide a key.",
                                      "Slide them aside and mind the puddle!"};
  eng::Text* text = game->Find("lvl_beehiveBeginningLvl:GreeterChat/Bubble/Text")->GetBehaviour<eng::Text>();
  for (const std::string& sentence : said) {
    ASSERT_TRUE(game->TapUi("lvl_beehiveBeginningLvl:GreeterChat/ChatIcon")) << "the chat icon is not shown";
    EXPECT_TRUE(game->StepUntil([&] { return text->text == sentence; }, 5)) << "typed: " << text->text;
    game->Seconds(0.2f);
  }
  ASSERT_TRUE(game->TapUi("lvl_beehiveBeginningLvl:GreeterChat/ChatIcon"));
  game->Seconds(0.5f);
  EXPECT_TRUE(chat->isChatFinished) << "the last tap closes the bubble";
  game->Seconds(1.0f);
  EXPECT_NEAR(game->Find("lvl_beehiveBeginningLvl:GreeterChat/Bubble")->localScale().x, 0, 1e-3f)
      << "the closed bubble stays hidden (a sentence's open does not linger)";
  EXPECT_FALSE(game->Find("lvl_beehiveBeginningLvl:GreeterChat/ChatIcon")->activeSelf());
}

TEST_F(HoneyDrag, SlidingTheBlobsAsideDropsTheKeyOnItsPlate) {
  eng::log::Capture log;
  SlideBlob(*game, "Blob12", -2.5f);
  EXPECT_LT(At(*game, "HoneyDrag/Blob12").x, kPlateX - 1.0f) << "the top blob slid aside";
  EXPECT_LT(At(*game, "HoneyDrag/Key").y, keyStart.y - 0.4f) << "the key fell onto the next blob";
  EXPECT_FALSE(beehive::EscalatorPuzzleKeyActivator::isKeyOnActivator);
  SlideBlob(*game, "Blob13", -2.5f);
  SlideBlob(*game, "Blob14", -2.5f);
  ASSERT_TRUE(game->StepUntil([&] { return KeyOnPlate(*game); }, 2)) << "the key is not on its plate";
  EXPECT_TRUE(log.Contains("Playing clip 'PuzzleActionsSFX_PuzzleItemInSlot"));
  EXPECT_NEAR(game->Hero()->position().x, 5.5f, 0.3f) << "dragging blobs does not walk the hero";
  // The resting key keeps the plate's ropes running: the log tells when they start, not every step.
  game->Seconds(2.0f);
  const std::vector<std::string> lines = log.Texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Texture is moving"), 1);
}

TEST_F(HoneyDrag, WrongMovesLeaveTheKeyUpAndTheResetButtonPutsEverythingBack) {
  // The wrong way: the right end marker holds the top blob over the key, which stays on it.
  const float blobY = At(*game, "HoneyDrag/Blob12").y;
  SlideBlob(*game, "Blob12", 2.5f);
  EXPECT_LT(At(*game, "HoneyDrag/Blob12").x, kPlateX + 0.1f) << "its right end marker holds it over the key";
  EXPECT_NEAR(At(*game, "HoneyDrag/Blob12").y, blobY, 1e-4f) << "a horizontal blob keeps its height";
  EXPECT_NEAR(At(*game, "HoneyDrag/Key").y, keyStart.y, 0.1f) << "the key rides no wrong move down";
  // A finger dragging up and down moves nothing.
  const eng::Vec3 b13 = At(*game, "HoneyDrag/Blob13");
  game->Drag({b13.x, b13.y}, {b13.x, b13.y + 2}, 30);
  game->Seconds(0.5f);
  EXPECT_NEAR(At(*game, "HoneyDrag/Blob13").y, b13.y, 1e-4f);
  // Half solved, then reset: blobs and key go back where they started.
  SlideBlob(*game, "Blob13", -2.5f);
  SlideAllAside();
  ASSERT_TRUE(game->StepUntil([&] { return KeyOnPlate(*game); }, 2));
  game->TapObject("lvl_beehiveBeginningLvl:HoneyDrag/BtnReset");
  game->Seconds(1.0f);
  for (const char* blob : {"Blob12", "Blob13", "Blob14"})
    EXPECT_NEAR(At(*game, std::string("HoneyDrag/") + blob).x, kPlateX, 0.05f) << blob;
  EXPECT_NEAR(At(*game, "HoneyDrag/Key").x, keyStart.x, 0.1f);
  EXPECT_GT(At(*game, "HoneyDrag/Key").y, keyStart.y - 0.1f) << "the key is back on top";
  EXPECT_FALSE(beehive::EscalatorPuzzleKeyActivator::isKeyOnActivator);
}

TEST_F(HoneyDrag, ContinuingFromTheFirstCheckPointShowsThePuzzleUnsolved) {
  game->Tap({8.4f, -2.3f});
  const auto levelFile = beehive_test::DataFile(data, "/lvl_beehiveBeginningLvl_save.save");
  ASSERT_TRUE(game->StepUntil([&] { return CheckPointsDone(*game) && std::filesystem::exists(levelFile); }, 8));
  const ordered_json saved = ordered_json::parse(beehive_test::ReadFile(levelFile));
  EXPECT_EQ(saved["HoneyDragPuzzleData"]["isKeyOnActivator"], false);

  game.reset();
  beehive_test::GameRun again(data);
  ASSERT_TRUE(again.started()) << again.app().error();
  ASSERT_TRUE(again.WaitPlayable());
  again.Seconds(1.0f);
  EXPECT_FALSE(beehive::EscalatorPuzzleKeyActivator::isKeyOnActivator);
  EXPECT_NEAR(At(again, "HoneyDrag/Key").x, kPlateX, 0.1f);
  EXPECT_GT(At(again, "HoneyDrag/Key").y, 1.5f) << "the key still rests on the top blob";
  EXPECT_NEAR(again.Hero()->position().x, 8.4f, 2.5f) << "by the first check point";
  EXPECT_NEAR(At(again, "Step").y, -3.3f, 0.02f) << "the step waits at the lower floor";
  auto* stepLook = again.Find("lvl_beehiveBeginningLvl:Step/Look")->GetBehaviour<eng::Animator>();
  EXPECT_FALSE(stepLook->GetBool("IsFinished"));
  EXPECT_TRUE(again.Find("lvl_beehiveBeginningLvl:Level/StepStopper")->activeSelf());
}

}  // namespace

namespace {

constexpr float kStepFootX = 22.2f, kPlateauY = 2.0f, kSecondCheckPointX = 28.0f;
const std::string kLevel = "lvl_beehiveBeginningLvl:";

// Waits out the double-tap window and the walk or jump it started.
bool Settle(beehive_test::GameRun& game) {
  game.Seconds(0.4f);
  return game.StepUntil([&] { return game.HeroState()->StateName() == "HeroIdle"; }, 6);
}

bool Refused(beehive_test::GameRun& game, const char* reason) {
  auto* hero = game.HeroState();
  return hero->StateName() == "HeroNope" && hero->heroNopeReason && hero->heroNopeReason->name == reason;
}

bool Shown(beehive_test::GameRun& game, const std::string& path) {
  eng::Object* o = game.Find(kLevel + path);
  EXPECT_NE(o, nullptr) << path;
  return o && o->activeInHierarchy();
}

class StepAndBridge : public HoneyDrag {
 protected:
  // Over the honey, up onto the raised floor and on to the foot of the step, tap by tap.
  void WalkToTheStep() {
    for (float x : {8.0f, 10.5f, 13.0f, 15.6f}) {
      if (game->Hero()->position().x > x + 0.5f) continue;
      game->Tap({x, -2.3f});
      ASSERT_TRUE(Settle(*game)) << "stuck on the way to " << x;
    }
    game->DoubleTap({18.3f, -2.3f});
    ASSERT_TRUE(Settle(*game));
    for (float x : {21.0f, kStepFootX}) {
      game->Tap({x, -2.3f});
      ASSERT_TRUE(Settle(*game));
    }
    ASSERT_NEAR(game->Hero()->position().x, kStepFootX, 0.3f) << "not at the foot of the step";
  }
  // With the key on its plate: a double tap on the step, and the ride to the plateau.
  void RideUp() {
    game->DoubleTapObject(kLevel + "Step/TapArea");
    ASSERT_TRUE(game->StepUntil([&] { return beehive::HeroStateManager::isOnPlatform; }, 3)) << "the hero never boarded";
    game->Seconds(1.0f);
    auto* cameras = game->Find(kLevel + "CameraManager")->GetBehaviour<beehive::CameraManager>();
    EXPECT_NEAR(cameras->activeCameraFraming->trackedObjectOffset.y, cameras->startingTrackedObjectOffset.y + 2, 1e-3f)
        << "the view pans up over the ride";
    ASSERT_TRUE(game->StepUntil([&] { return Shown(*game, "LeftClickBarrier"); }, 8)) << "the ride never ended";
  }
};

// Before the key is on its plate the step turns the hero down with the "solve the puzzle" bubble, for a
// jump and for a walk, and stays put. With the key there the step still waits (its stopper holds it)
// until the hero jumps on; a walk onto it now shows "jump". The ride ends level with the plateau: the
// hero is free, the way back down is shut, and hopping back onto the finished step locks nothing.
TEST_F(StepAndBridge, TheStepRefusesTheHeroUntilTheKeyIsOnItsPlateThenCarriesItUpToThePlateau) {
  WalkToTheStep();
  const float stepLowY = At(*game, "Step").y;
  game->DoubleTapObject(kLevel + "Step/TapArea");
  game->Seconds(0.5f);
  EXPECT_TRUE(Refused(*game, "needToSolvePuzzle")) << "a jump at the step before the key";
  ASSERT_TRUE(Settle(*game));
  game->TapObject(kLevel + "Step/TapArea");
  game->Seconds(0.5f);
  EXPECT_TRUE(Refused(*game, "needToSolvePuzzle")) << "a walk onto the step before the key";
  game->Seconds(2.0f);
  EXPECT_NEAR(At(*game, "Step").y, stepLowY, 1e-3f) << "the step waits for the key";
  EXPECT_FALSE(beehive::HeroStateManager::isOnPlatform);
  EXPECT_NEAR(game->Hero()->position().x, kStepFootX, 0.3f);
  auto* rope = game->Find(kLevel + "Level/StepRope")->GetBehaviour<eng::LineRenderer>();
  EXPECT_FLOAT_EQ(rope->GetFloat("_SpeedHorizontal", -1), 0) << "the rope from the plate to the step stands";

  // Back to the puzzle, solve it, and back to the step.
  game->DoubleTap({19.0f, -2.3f});
  ASSERT_TRUE(Settle(*game));
  game->Tap({15.6f, -2.3f});
  ASSERT_TRUE(Settle(*game));
  SlideAllAside();
  ASSERT_TRUE(game->StepUntil([&] { return KeyOnPlate(*game); }, 2));
  EXPECT_GT(rope->GetFloat("_SpeedHorizontal", -1), 0) << "the key on its plate runs the rope";
  WalkToTheStep();
  EXPECT_NEAR(At(*game, "Step").y, stepLowY, 0.02f) << "the stopper holds the step until the hero boards";
  EXPECT_TRUE(Shown(*game, "Level/StepStopper"));
  game->TapObject(kLevel + "Step/TapArea");
  game->Seconds(0.5f);
  EXPECT_TRUE(Refused(*game, "heroShouldJump")) << "with the key in place a walk onto the step asks for a jump";
  ASSERT_TRUE(Settle(*game));

  RideUp();
  EXPECT_FALSE(Shown(*game, "Level/StepStopper")) << "boarding took the stopper away";
  EXPECT_NEAR(At(*game, "Step").y, At(*game, "StepTopStop").y, 0.05f) << "the step stops at its top";
  EXPECT_NEAR(game->Hero()->position().y, kPlateauY, 0.06f) << "the hero is level with the plateau";
  EXPECT_FALSE(beehive::HeroStateManager::isOnPlatform);
  EXPECT_FALSE(game->HeroState()->isMovementLocked);
  EXPECT_EQ(game->Hero()->parent(), nullptr);
  const float topY = At(*game, "Step").y;
  game->Seconds(1.0f);
  EXPECT_NEAR(At(*game, "Step").y, topY, 0.01f) << "a finished step stands";

  // The lower floor is out of reach now; the plateau is not.
  const float rideEndX = game->Hero()->position().x;
  game->Tap({21.0f, -2.3f});
  game->Seconds(1.0f);
  EXPECT_NEAR(game->Hero()->position().x, rideEndX, 0.1f) << "the left click barrier turns the walk down";
  game->Tap({26.0f, 2.3f});
  ASSERT_TRUE(Settle(*game));
  EXPECT_NEAR(game->Hero()->position().x, 26.0f, 0.3f);
  EXPECT_NEAR(game->Hero()->position().y, kPlateauY, 0.06f);
  game->DoubleTapObject(kLevel + "Step/TapArea");
  ASSERT_TRUE(Settle(*game));
  EXPECT_LT(game->Hero()->position().x, 24.3f) << "hopped back onto the step";
  EXPECT_FALSE(game->HeroState()->isMovementLocked) << "the finished step carries nobody";
  game->Tap({26.0f, 2.3f});
  ASSERT_TRUE(Settle(*game));
  EXPECT_NEAR(game->Hero()->position().x, 26.0f, 0.3f) << "and off again";
}

// The check point on the plateau saves the key on its plate and the closed way back; continuing there
// shows the step at its top stop and the hero on the plateau. From there the bridge: before its walkway
// is up a tap across the water or on the sunken bridge leaves the hero on its bank; waiting at the
// edge raises it, and the hero walks across.
TEST_F(StepAndBridge, TheCheckPointOnThePlateauSavesTheRideAndContinuingThereLeadsOverTheBridge) {
  SlideAllAside();
  ASSERT_TRUE(game->StepUntil([&] { return KeyOnPlate(*game); }, 2));
  WalkToTheStep();
  RideUp();
  game->Tap({kSecondCheckPointX, 2.3f});
  const auto heroFile = beehive_test::DataFile(data, "/hero_save.save");
  const auto levelFile = beehive_test::DataFile(data, "/lvl_beehiveBeginningLvl_save.save");
  auto savedHeroX = [&] {
    if (!std::filesystem::exists(heroFile)) return 0.f;
    return ordered_json::parse(beehive_test::ReadFile(heroFile))["HeroData"]["Position"]["x"].get<float>();
  };
  ASSERT_TRUE(game->StepUntil([&] { return CheckPointsDone(*game) && savedHeroX() > kSecondCheckPointX - 1; }, 6))
      << "the plateau's check point saved no hero there";
  const ordered_json hero = ordered_json::parse(beehive_test::ReadFile(heroFile));
  EXPECT_NEAR(hero["HeroData"]["Position"]["y"].get<float>(), kPlateauY, 0.1f);
  const ordered_json saved = ordered_json::parse(beehive_test::ReadFile(levelFile));
  EXPECT_EQ(saved["HoneyDragPuzzleData"]["isKeyOnActivator"], true);
  EXPECT_EQ(saved["HoneyDragPuzzleData"]["isDragPuzzleLeftClickBarrierActive"], true);
  EXPECT_NEAR(saved["HoneyDragPuzzleData"]["puzzleKeyPosition"]["x"].get<float>(), kPlateX, 0.4f);

  game.reset();
  beehive::EscalatorPuzzleKeyActivator::isKeyOnActivator = false;
  beehive_test::GameRun again(data);
  ASSERT_TRUE(again.started()) << again.app().error();
  ASSERT_TRUE(again.WaitPlayable());
  again.Seconds(1.0f);
  EXPECT_TRUE(KeyOnPlate(again));
  EXPECT_NEAR(At(again, "Step").y, At(again, "StepTopStop").y, 0.02f) << "the step waits at its top stop";
  EXPECT_TRUE(again.Find(kLevel + "Step/Look")->GetBehaviour<eng::Animator>()->GetBool("IsFinished"));
  EXPECT_TRUE(Shown(again, "LeftClickBarrier")) << "the way back down stays shut";
  EXPECT_GT(again.Hero()->position().x, kSecondCheckPointX - 1.0f) << "by the plateau's check point";
  EXPECT_LT(again.Hero()->position().x, kSecondCheckPointX + 1.5f);
  EXPECT_NEAR(again.Hero()->position().y, kPlateauY, 0.1f) << "on the plateau";

  auto* cameras = again.Find(kLevel + "CameraManager")->GetBehaviour<beehive::CameraManager>();
  EXPECT_EQ(&cameras->activeCamera->object(), again.Find(kLevel + "FollowCamera")) << "the level starts on the lower camera";

  // Taps while the pillars rise: across the water, on the sunken bridge, a jump at it.
  again.Tap({32.5f, 2.3f});
  ASSERT_TRUE(again.StepUntil([&] { return again.HeroState()->isOnBridge; }, 5)) << "the hero never reached the bridge";
  again.Tap({42.6f, 2.3f});  // the far bank, at the screen's right edge
  again.Seconds(0.4f);
  again.Tap({38.0f, 2.3f});
  again.Seconds(0.4f);
  again.DoubleTap({38.0f, 2.3f});
  again.Seconds(0.4f);
  ASSERT_FALSE(Shown(again, "Level/BridgeWalkway")) << "the taps came too late to test the sunken bridge";
  ASSERT_TRUE(Settle(again));
  EXPECT_NEAR(again.Hero()->position().x, 32.5f, 0.3f) << "the hero stops at the edge, not in the water";
  EXPECT_EQ(&cameras->activeCamera->object(), again.Find(kLevel + "FollowCameraUpper"))
      << "walking on from the check point swaps to the upper camera";
  EXPECT_NEAR(again.Hero()->position().y, kPlateauY, 0.06f) << "the hero stays dry on its bank";

  ASSERT_TRUE(again.StepUntil([&] { return Shown(again, "Level/BridgeWalkway"); }, 5)) << "the walkway never came up";
  for (float x : {36.5f, 40.5f}) {
    again.Tap({x, 2.3f});
    ASSERT_TRUE(Settle(again)) << "no walk onto the walkway at " << x;
    EXPECT_NEAR(again.Hero()->position().x, x, 0.3f);
    EXPECT_NEAR(again.Hero()->position().y, kPlateauY, 0.06f) << "on the walkway over the water";
  }
  // A jump on the walkway rises above the hero's usual height: the bridge must not take it for leaving.
  again.DoubleTap({41.7f, 2.3f});
  again.Seconds(0.3f);
  ASSERT_TRUE(Settle(again)) << "the jump on the walkway never ended";
  EXPECT_TRUE(Shown(again, "Level/BridgeWalkway")) << "the walkway stays up under a jumping hero";
  EXPECT_NEAR(again.Hero()->position().y, kPlateauY, 0.06f) << "the hero lands on the walkway, not in the water";
  again.Tap({44.0f, 2.3f});
  ASSERT_TRUE(again.StepUntil([&] { return again.Hero()->position().x > 43.6f; }, 6)) << "the hero never crossed";
  EXPECT_NEAR(again.Hero()->position().y, kPlateauY, 0.06f);
}

}  // namespace
