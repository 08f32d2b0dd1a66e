// The beginning level's entry and honey drag puzzle, played with a finger: a wax log is hopped, the
// greeter shakes and talks through its chat icon; the blobs slide aside and the key drops onto its
// plate; wrong moves leave it where it is; the reset button puts everything back; continuing from the
// first check point shows the puzzle unsolved, from the one past the puzzle the key on its plate.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "game/mechanisms/check_point_trigger.h"
#include "game/mechanisms/escalator_puzzle_key_activator.h"
#include "game/ui/speech_bubble_manager.h"
#include "support/game_harness.h"

namespace {

using nlohmann::ordered_json;

constexpr float kPlateX = 11.5f, kShelfTopY = -0.7f;
constexpr float kSecondCheckPointX = 19.8f;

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

TEST_F(HoneyDrag, TheCheckPointPastThePuzzleSavesTheKeyOnItsPlateAndContinuingRestoresIt) {
  SlideAllAside();
  ASSERT_TRUE(game->StepUntil([&] { return KeyOnPlate(*game); }, 2));
  // Past the bush (its leaves fly while the hero is in it), over the honey and up onto the raised
  // floor, to the second check point.
  eng::Object* leaves = game->Find("lvl_beehiveBeginningLvl:Bush/Leaves");
  ASSERT_NE(leaves, nullptr);
  EXPECT_FALSE(leaves->activeSelf()) << "the leaves rest until something walks into the bush";
  game->Tap({8.0f, -2.3f});
  EXPECT_TRUE(game->StepUntil([&] { return leaves->activeSelf(); }, 3)) << "the bush never rustled";
  for (float x : {8.0f, 10.5f, 13.0f, 15.6f}) {
    if (x != 8.0f) game->Tap({x, -2.3f});
    game->Seconds(0.4f);
    ASSERT_TRUE(game->StepUntil([&] { return game->HeroState()->StateName() == "HeroIdle"; }, 5));
  }
  EXPECT_FALSE(leaves->activeSelf()) << "the leaves settle once the hero has left the bush";
  game->DoubleTap({18.3f, -2.3f});
  game->Seconds(0.35f);
  ASSERT_TRUE(game->StepUntil([&] { return game->HeroState()->StateName() == "HeroIdle"; }, 5));
  game->Tap({kSecondCheckPointX, -2.0f});
  const auto levelFile = beehive_test::DataFile(data, "/lvl_beehiveBeginningLvl_save.save");
  ASSERT_TRUE(game->StepUntil([&] { return game->Hero()->position().x > kSecondCheckPointX - 0.3f; }, 5));
  ASSERT_TRUE(game->StepUntil([&] { return CheckPointsDone(*game) && std::filesystem::exists(levelFile); }, 5));
  const ordered_json saved = ordered_json::parse(beehive_test::ReadFile(levelFile));
  EXPECT_EQ(saved["HoneyDragPuzzleData"]["isKeyOnActivator"], true);
  EXPECT_NEAR(saved["HoneyDragPuzzleData"]["puzzleKeyPosition"]["x"].get<float>(), kPlateX, 0.4f);

  // Continuing: the key lies on its plate again, the hero stands by the second check point.
  game.reset();
  beehive::EscalatorPuzzleKeyActivator::isKeyOnActivator = false;
  beehive_test::GameRun again(data);
  ASSERT_TRUE(again.started()) << again.app().error();
  ASSERT_TRUE(again.WaitPlayable());
  again.Seconds(1.0f);
  EXPECT_TRUE(KeyOnPlate(again));
  EXPECT_NEAR(again.Hero()->position().x, kSecondCheckPointX, 2.5f);
  EXPECT_GT(again.Hero()->position().x, 18.0f) << "on the raised floor, past the puzzle";
  EXPECT_NEAR(At(again, "Step").y, At(again, "StepTopStop").y, 0.05f) << "the step waits at its top stop";
}

// The escalator step over the far floor refuses the hero until the key sits on its plate: a double tap
// at it shows the "solve the puzzle" bubble and the step stays down. Once the key lands the step rises
// to its top stop and the same double tap is taken as a jump.
TEST_F(HoneyDrag, TheStepRefusesTheHeroUntilTheKeyIsOnItsPlateThenRisesToItsTop) {
  for (float x : {8.0f, 10.5f, 13.0f, 15.6f}) {
    game->Tap({x, -2.3f});
    game->Seconds(0.4f);
    ASSERT_TRUE(game->StepUntil([&] { return game->HeroState()->StateName() == "HeroIdle"; }, 5));
  }
  const eng::Vec3 stepLow = At(*game, "Step");
  const eng::Vec3 top = At(*game, "StepTopStop");
  game->DoubleTap({stepLow.x, stepLow.y});
  game->Seconds(0.5f);
  EXPECT_EQ(game->HeroState()->StateName(), "HeroNope");
  ASSERT_NE(game->HeroState()->heroNopeReason.get(), nullptr);
  EXPECT_EQ(game->HeroState()->heroNopeReason->name, "needToSolvePuzzle");
  game->Seconds(2.0f);
  EXPECT_NEAR(At(*game, "Step").y, stepLow.y, 1e-3f) << "the step waits for the key";

  SlideAllAside();
  ASSERT_TRUE(game->StepUntil([&] { return KeyOnPlate(*game); }, 2));
  ASSERT_TRUE(game->StepUntil([&] { return std::fabs(At(*game, "Step").y - top.y) < 0.05f; }, 6))
      << "the step never reached its top stop";
  game->Seconds(1.0f);
  EXPECT_NEAR(At(*game, "Step").y, top.y, 0.05f) << "the step stands at its top";
  eng::log::Capture log;
  game->DoubleTap({top.x, top.y});
  game->Seconds(0.5f);
  EXPECT_TRUE(log.Contains("Hero can jump")) << "with the key on its plate the step takes the hero";
  EXPECT_NE(game->HeroState()->StateName(), "HeroNope");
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
}

}  // namespace
