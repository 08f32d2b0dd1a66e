// The finish, the last level: played from its spawn by taps to the portal, which leads back to the main
// menu's start-over panel; and each of its check points continued from the files it wrote, with the bee
// back on the hero's shoulder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/companion/companion_manager.h"
#include "game/mechanisms/check_point_trigger.h"
#include "game/puzzles/beehive_top_opening_trigger.h"
#include "support/files.h"
#include "support/game_harness.h"
#include "support/playthrough.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const char* kLevel = "lvl_beehiveFinish:";
constexpr float kFloorY = -2.0f, kBalconyY = 8.0f;

ordered_json ReadJson(const fs::path& file) { return ordered_json::parse(beehive_test::ReadFile(file)); }

// From the spawn (the bee arriving on the hero's shoulder) through the keeper, the seal, the flower, the
// throne lift, the queen, the second check point and the hive top to the portal: the main menu follows,
// showing the start-over panel.
TEST(LevelPlaythrough, TheFinishLeadsBackToTheMainMenuWithItsStartOverPanel) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(beehive_test::RunPlaythrough("lvl_beehiveFinish", dir));
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dir.path() / "end.json"), error)) << error;
  EXPECT_EQ(beehive_test::SceneNames(doc.Root()), (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(beehive_test::Active(doc.Root().Get("objects"), "Systems/GameManager/StartOverPanel"))
      << "back from the finish, the menu offers to start over";

  const std::string text = beehive_test::ReadFile(dir.path() / "log.txt");
  std::size_t at = 0;
  for (const char* line : {"Hero Activated!", "Playing clip 'UI_SFX_PopupAchievementOpen",
                           "Playing clip 'MiscSFX_ObjectExplode", "EscalatorTopBottomController Collision entered Companion",
                           "Hero on platform", "ResetBtnTop clicked", "Escalator arived + (27.00, 7.75, 0.00)",
                           "Beehive Finish data saved!", "Panel should disable", "Playing clip 'MiscSFX_Portal"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;

  // The second check point's companion file: the bee rode with the hero up to the royal cell.
  const ordered_json companion = ReadJson(dir.path() / "data" / "companion_save.save")["CompanionData"];
  EXPECT_EQ(companion["isActive"], true);
  EXPECT_EQ(companion["isWithHero"], true);
  EXPECT_EQ(companion["isStatic"], false);
  EXPECT_NEAR(companion["currentPosition"]["y"].get<float>(), kBalconyY + 1.9f, 0.3f) << "on the hero's shoulder";
  // The portal saved the hero as leaving the level, so a continue starts the finish at its spawn.
  EXPECT_EQ(ReadJson(dir.path() / "data" / "hero_save.save")["HeroData"]["isEnteringNewLevel"], true);
}

// By the lift, seal and flower: the hero files put the hero at x 24 on the hall floor, the bee on its
// shoulder. Without the flower the throne lift's top is the low stop; once the bee has been at the
// flower the same call takes it to the balcony.
class ThroneLift : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path start = fs::path(BEEHIVE_TEST_DATA).parent_path() / "playthrough" / "lvl_beehiveFinish" / "start";
    fs::copy_file(start / "game_save.save", beehive_test::DataFile(data, "game_save.save"));
    Write("/hero_save.save", R"({"HeroData": {"Position": {"x": 22.0, "y": -2.0, "z": 0}, "isEnteringNewLevel": false}})");
    Write("/companion_save.save",
          R"({"CompanionData": {"companionID": 1, "companionName": "Companion", "isActive": true, "isWithHero": true,)"
          R"( "isStatic": false, "currentPosition": {"x": 23.4, "y": -0.1, "z": 0}}})");
    Write("/lvl_beehiveFinish_save.save", "{}");
    game = std::make_unique<beehive_test::GameRun>(data);
    ASSERT_TRUE(game->started()) << game->app().error();
    ASSERT_TRUE(game->WaitPlayable());
    game->Seconds(2.0f);  // the bee settles on the shoulder
  }
  void Write(const char* name, const std::string& text) {
    std::ofstream(beehive_test::DataFile(data, name), std::ios::binary) << text;
  }
  float LiftY() { return game->Find(std::string(kLevel) + "ThroneLift10/MovingPlatform")->position().y; }
  bool Idle() { return game->HeroState()->StateName() == "HeroIdle"; }
  beehive::CompanionManager& bee() { return *game->Find("Companion")->GetBehaviour<beehive::CompanionManager>(); }
  // Calls the lift with a station's button and waits for the trip to end.
  void Call(const char* button) {
    game->TapObject(std::string(kLevel) + "ThroneLift10/" + button);
    game->Seconds(4.5f);
  }
  void Board() {
    game->TapObject(std::string(kLevel) + "ThroneLift10/MovingPlatform/TapArea");
    ASSERT_TRUE(game->StepUntil([&] { return game->HeroState()->isMovementLocked; }, 6)) << "the hero never boarded";
  }

  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameRun> game;
};

TEST_F(ThroneLift, StopsShortOfTheBalconyUntilTheBeeHasBeenAtTheHoneyFlower) {
  constexpr float kLowTop = 3.75f, kBalcony = kBalconyY - 0.25f, kBottom = kFloorY - 0.25f;
  Board();
  Call("BtnTop");
  EXPECT_NEAR(LiftY(), kLowTop, 0.05f) << "without the flower the lift stops at its low top";
  EXPECT_NEAR(game->Hero()->position().y, kLowTop + 0.3f, 0.1f) << "the hero rides along";
  Call("BtnBottom");
  EXPECT_NEAR(LiftY(), kBottom, 0.05f);

  // Off the lift, the bee taken and flown to the flower, then called back by a walk.
  game->Tap({23.5f, kFloorY - 0.3f});
  game->Seconds(0.4f);  // the tap is taken once its double-tap window has passed
  ASSERT_TRUE(game->StepUntil([&] { return !game->HeroState()->isMovementLocked && Idle(); }, 6));
  game->TapObject("Companion");
  ASSERT_TRUE(game->StepUntil([&] { return !bee().isCompanionWithHero; }, 2)) << "the bee was not taken";
  const eng::Vec2 flower = game->PointOf(std::string(kLevel) + "HoneyFlower");
  game->Tap(flower);
  const eng::Object& beeObject = bee().object();
  ASSERT_TRUE(game->StepUntil([&] { return std::fabs(beeObject.position().x - flower.x) < 0.2f &&
                                           std::fabs(beeObject.position().y - flower.y) < 0.2f; }, 6))
      << "the bee never reached the flower";
  Board();
  Call("BtnTop");
  EXPECT_NEAR(LiftY(), kBalcony, 0.05f) << "the flower moved the lift's top up to the balcony";
  // Off onto the balcony: the arrival area sets the hero down where it was sent.
  game->Tap({32.0f, kBalconyY + 0.2f});
  game->Seconds(0.4f);
  ASSERT_TRUE(game->StepUntil([&] { return Idle() && game->Hero()->position().x > 31.5f; }, 8))
      << "the hero is at " << game->Hero()->position().x;
  game->Seconds(0.5f);  // set down at the tapped point, it lands
  EXPECT_NEAR(game->Hero()->position().y, kBalconyY, 0.1f);
  EXPECT_EQ(game->Hero()->parent(), nullptr) << "neither the lift nor the arrival area carries it any more";
}

struct CheckPointCase {
  const char* name;
  const char* checkPoint;  // its path in the scene
  const char* heroFile;    // empty: the hero arrives from the sub-level (at the spawn)
  const char* beeAt;       // the companion file's place of the bee, with the hero file
  std::vector<eng::Vec2> taps;
  float floorY;
  bool queenShown;  // after the continue
};

void Write(const beehive_test::DataFolder& data, const char* name, const std::string& text) {
  std::ofstream(beehive_test::DataFile(data, name), std::ios::binary) << text;
}

class FinishCheckPoint : public ::testing::TestWithParam<CheckPointCase> {
 protected:
  eng::Object* Find(beehive_test::GameRun& game, const std::string& path) { return game.Find(kLevel + path); }
  beehive::CompanionManager* Bee(beehive_test::GameRun& game) {
    eng::Object* bee = game.Find("Companion");
    return bee ? bee->GetBehaviour<beehive::CompanionManager>() : nullptr;
  }
  bool OnShoulder(beehive_test::GameRun& game) {
    beehive::CompanionManager* bee = Bee(game);
    eng::Object* slot = game.HeroState()->companionSlot.get();
    return bee && slot && bee->object().parent() == slot;
  }

  beehive_test::DataFolder data;
};

// Walks through the check point, then starts the game again on the files it wrote.
TEST_P(FinishCheckPoint, ContinuingRestoresTheHeroByItAndTheBeeOnItsShoulder) {
  const CheckPointCase& c = GetParam();
  const fs::path start = fs::path(BEEHIVE_TEST_DATA).parent_path() / "playthrough" / "lvl_beehiveFinish" / "start";
  for (const char* file : {"game_save.save", "hero_save.save", "companion_save.save"})
    fs::copy_file(start / file, beehive_test::DataFile(data, file), fs::copy_options::overwrite_existing);
  if (*c.heroFile) {
    Write(data, "/hero_save.save", c.heroFile);
    Write(data, "/lvl_beehiveFinish_save.save", "{}");
    Write(data, "/companion_save.save",
          std::string(R"({"CompanionData": {"companionID": 1, "companionName": "Companion", "isActive": true,)") +
              R"( "isWithHero": true, "isStatic": false, "currentPosition": )" + c.beeAt + "}}");
  }
  float savedX = 0;
  {
    beehive_test::GameRun game(data);
    ASSERT_TRUE(game.started()) << game.app().error();
    ASSERT_TRUE(game.WaitPlayable());
    ASSERT_TRUE(game.StepUntil([&] { return OnShoulder(game); }, 5)) << "the bee came along from the sub-level";
    auto* checkPoint = Find(game, c.checkPoint)->GetBehaviour<beehive::CheckPointTrigger>();
    ASSERT_NE(checkPoint, nullptr);
    for (eng::Vec2 tap : c.taps) {
      game.Tap(tap);
      game.Seconds(0.4f);
      ASSERT_TRUE(game.StepUntil([&] { return game.HeroState()->StateName() == "HeroIdle"; }, 8))
          << "the hero is still walking at " << game.Hero()->position().x;
    }
    ASSERT_TRUE(game.StepUntil([&] { return checkPoint->lastSave().IsValid() && checkPoint->lastSave().IsDone(); }, 3))
        << "the hero never reached " << c.checkPoint;
    const ordered_json hero = ReadJson(beehive_test::DataFile(data, "/hero_save.save"))["HeroData"];
    EXPECT_EQ(hero["isEnteringNewLevel"], false);
    savedX = hero["Position"]["x"].get<float>();
    EXPECT_NEAR(savedX, Find(game, c.checkPoint)->position().x, 1.0f) << "saved by the check point";
    const ordered_json bee = ReadJson(beehive_test::DataFile(data, "/companion_save.save"))["CompanionData"];
    EXPECT_EQ(bee["isActive"], true);
    EXPECT_EQ(bee["isWithHero"], true);
    EXPECT_EQ(bee["isStatic"], false);
  }

  beehive_test::GameRun again(data);
  ASSERT_TRUE(again.started()) << again.app().error();
  ASSERT_TRUE(again.WaitPlayable());
  // Continuing puts the hero two units on from where it was saved.
  EXPECT_NEAR(again.Hero()->position().x, savedX + 2.0f, 0.1f);
  EXPECT_NEAR(again.Hero()->position().y, c.floorY, 0.1f);
  ASSERT_NE(Bee(again), nullptr);
  EXPECT_TRUE(Bee(again)->object().activeSelf()) << "the bee is shown";
  EXPECT_TRUE(again.StepUntil([&] { return OnShoulder(again); }, 3)) << "the bee flies back to the hero's shoulder";
  EXPECT_TRUE(Bee(again)->isCompanionActive);
  EXPECT_TRUE(Bee(again)->isCompanionWithHero);
  EXPECT_FALSE(Bee(again)->isCompanionStatic);
  again.Seconds(1.0f);
  auto* hiveTop = Find(again, "HiveTop")->GetBehaviour<beehive::BeehiveTopOpeningTrigger>();
  EXPECT_FALSE(hiveTop->isBeehiveOpen) << "the bee is not taken home before the hero walks on";
  EXPECT_TRUE(OnShoulder(again));
  // Past the queen's trigger she is on her throne with the trophy again (her record is empty: her trigger
  // reaches over the continued hero's place); at the entry she has not come yet.
  eng::Object* queen = Find(again, "QueenTrigger/Queen");
  eng::Object* trophy = Find(again, "QueenTrigger/ThroneTrophy");
  ASSERT_TRUE(queen && trophy);
  again.Seconds(2.0f);
  EXPECT_EQ(queen->activeSelf(), c.queenShown);
  EXPECT_EQ(trophy->activeSelf(), !c.queenShown);
}

INSTANTIATE_TEST_SUITE_P(
    Finish, FinishCheckPoint,
    ::testing::Values(
        CheckPointCase{"TheEntry", "CheckPoint", "", "", {{1.5f, kFloorY - 0.3f}}, kFloorY, false},
        // Off the throne lift and past the queen: the hero file puts the hero at x 33 on the balcony, the bee
        // file the bee on its shoulder.
        CheckPointCase{"TheThrone", "CheckPoint2",
                       R"({"HeroData": {"Position": {"x": 31.0, "y": 8.0, "z": 0}, "isEnteringNewLevel": false}})",
                       R"({"x": 32.4, "y": 9.9, "z": 0})",
                       {{36.0f, kBalconyY + 0.2f}}, kBalconyY, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The hall floor by the keeper takes a walk wherever a player taps the floor band the hero walks in
// (as on every other level's ground), not only on the floor's own edge.
TEST(FinishHall, ATapInTheHerosWalkingBandWalksTheHero) {
  beehive_test::DataFolder data;
  const fs::path start = fs::path(BEEHIVE_TEST_DATA).parent_path() / "playthrough" / "lvl_beehiveFinish" / "start";
  for (const auto& e : fs::directory_iterator(start))
    fs::copy_file(e.path(), beehive_test::DataFile(data, "/" + e.path().filename().string()));
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.WaitPlayable());
  game.Seconds(1.5f);
  for (const float aboveTheFloor : {0.5f, 1.2f, 2.5f}) {
    SCOPED_TRACE(aboveTheFloor);
    const float from = game.Hero()->position().x, to = from + 2.0f;
    game.Tap({to, kFloorY + aboveTheFloor});
    ASSERT_TRUE(game.StepUntil([&] { return std::fabs(game.Hero()->position().x - to) < 0.3f; }, 5))
        << "the hero stayed at " << game.Hero()->position().x;
  }
}

}  // namespace
