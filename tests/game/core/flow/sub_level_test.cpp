// The sub-level as a player meets it: played from its spawn into the finish by the playthrough's
// taps, double taps and drags (the beehive command, headless), and continued from each of its two check
// points, whose files bring back the raft, the bee and the points bar as they were saved.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/companion/companion_manager.h"
#include "support/files.h"
#include "support/game_harness.h"
#include "support/playthrough.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const char* kLevel = "lvl_beehiveSubLvl:";
constexpr float kFloorY = -2.0f, kLedgeY = 6.0f;
constexpr float kSpawnX = -3.5f, kCheckPoint1X = 0.0f, kCheckPoint2X = 55.0f;
constexpr float kLogFarX = 20.8f, kLogNearX = 9.6f;  // the raft starts at the far shore, bound for the near one

void Write(const beehive_test::DataFolder& data, const char* name, const std::string& text) {
  std::ofstream(beehive_test::DataFile(data, name), std::ios::binary) << text;
}

ordered_json Read(const beehive_test::DataFolder& data, const char* name) {
  return ordered_json::parse(beehive_test::ReadFile(beehive_test::DataFile(data, name)));
}

// The bee as the shaft leaves it: taken into the hive top, hidden and parked.
const char* kCompanionFromTheShaft = R"({"CompanionData": {"companionID": 1, "companionName": "Companion",
  "isActive": false, "isWithHero": false, "isStatic": true, "currentPosition": {"x": 60.0, "y": 19.3, "z": 0.0}}})";

// ---------------------------------------------------------------- the playthrough

TEST(SubLevelPlaythrough, TheSubLevelPlaysFromItsSpawnIntoTheFinish) {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(beehive_test::RunPlaythrough("lvl_beehiveSubLvl", dir));
  const fs::path data = dir.path() / "data", dump = dir.path() / "end.json", log = dir.path() / "log.txt";
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dump), error)) << error;
  eng::JsonView scenes = doc.Root().Get("scenes");
  std::string first;
  ASSERT_GT(scenes.Size(), 0u);
  ASSERT_TRUE(scenes.At(0).Get("name").GetString(first));
  EXPECT_EQ(first, "lvl_beehiveFinish") << "the script ends once the finish is loaded";
  EXPECT_FALSE(beehive_test::Active(doc.Root().Get("objects"), "Cage")) << "the sub-level is unloaded";

  // The exit saved the hero as arriving in the next level.
  const ordered_json hero = ordered_json::parse(beehive_test::ReadFile(data / "hero_save.save"));
  EXPECT_TRUE(hero["HeroData"]["isEnteringNewLevel"].get<bool>());
  // The last check point saved the bee at the hero's side, freed.
  const ordered_json bee = ordered_json::parse(beehive_test::ReadFile(data / "companion_save.save"));
  EXPECT_TRUE(bee["CompanionData"]["isActive"].get<bool>());
  EXPECT_TRUE(bee["CompanionData"]["isWithHero"].get<bool>());
  EXPECT_FALSE(bee["CompanionData"]["isStatic"].get<bool>());

  // The level file is the first check point's: the raft still shuttling, for a replay from the spawn.
  const ordered_json raft = ordered_json::parse(beehive_test::ReadFile(data / "lvl_beehiveSubLvl_save.save"));
  EXPECT_FALSE(raft["BeehiveLogData"]["isHeroArrived"].get<bool>());

  const std::string text = beehive_test::ReadFile(log);
  std::size_t at = 0;
  for (const char* line : {"Hero Activated!", "Beehive sub Level data saved!", "Hero arrived. Platform ID = 1",
                           "Hero on platform", "RotatorEnabled", "uiTarget RecTransform", "Escalator goes to + (50.00, -2.20",
                           "RotatorEnabled", "uiTarget RecTransform", "Escalator goes to + (40.30, -2.20",
                           "Playing clip 'MiscSFX_ObjectExplode", "Playing clip 'MiscSFX_JarBreak",
                           "Escalator goes to + (50.00, 5.80", "Control Activators Panel data saved!",
                           "Playing clip 'MiscSFX_Portal"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
  }
  EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

// ---------------------------------------------------------------- the check points

class SubLevelCheckPoints : public ::testing::Test {
 protected:
  void Start() {
    game = std::make_unique<beehive_test::GameRun>(data);
    ASSERT_TRUE(game->started()) << game->app().error();
    ASSERT_TRUE(game->WaitPlayable());
    game->Seconds(0.5f);
  }
  eng::Object* Find(const std::string& path) { return game->Find(kLevel + path); }
  eng::Vec3 HeroAt() { return game->Hero()->position(); }
  bool HeroIdle() { return game->HeroState()->StateName() == "HeroIdle"; }
  void WalkTo(float x, float y, float seconds = 15) {
    game->Tap({x, y});
    game->Seconds(0.4f);
    ASSERT_TRUE(game->StepUntil([&] { return HeroIdle(); }, seconds)) << "the hero is still walking at " << HeroAt().x;
  }
  void WaitForTheLevelFile() {
    ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Beehive sub Level data saved!"); }, 5)) << "nothing saved";
    game->Seconds(0.5f);
  }
  beehive::CompanionManager* Bee() {
    eng::Object* bee = game->Find("Companion");
    return bee ? bee->GetBehaviour<beehive::CompanionManager>() : nullptr;
  }
  bool PointsBarShown() {
    eng::Object* bar = game->Find("UI:UI/HUD/Top/PuzzleUnlockPointsBtn");
    return bar && bar->activeInHierarchy();
  }

  eng::log::Capture log;
  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameRun> game;
};

// The first check point, on the way to the raft: the hero by it, the bee still hidden and parked as the
// shaft left it, the raft where it floated, the points bar hidden.
TEST_F(SubLevelCheckPoints, TheFirstCheckPointBringsBackTheHeroByItTheHiddenBeeAndTheRaftWhereItFloated) {
  Write(data, "/game_save.save", beehive_test::GameJson("lvl_beehiveSubLvl"));
  Write(data, "/companion_save.save", kCompanionFromTheShaft);
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_NEAR(HeroAt().x, kSpawnX, 0.2f) << "a first visit starts at the spawn";
  ASSERT_NE(Bee(), nullptr);
  EXPECT_FALSE(Bee()->object().activeInHierarchy()) << "the bee is in the shaft's hive top";
  EXPECT_FALSE(PointsBarShown());

  ASSERT_NO_FATAL_FAILURE(WalkTo(kCheckPoint1X + 1.0f, kFloorY));
  ASSERT_NO_FATAL_FAILURE(WaitForTheLevelFile());
  const float savedHeroX = Read(data, "/hero_save.save")["HeroData"]["Position"]["x"].get<float>();
  EXPECT_NEAR(savedHeroX, kCheckPoint1X, 1.2f);
  EXPECT_FALSE(Read(data, "/hero_save.save")["HeroData"]["isEnteringNewLevel"].get<bool>());
  const ordered_json companion = Read(data, "/companion_save.save")["CompanionData"];
  EXPECT_FALSE(companion["isActive"].get<bool>());
  EXPECT_TRUE(companion["isStatic"].get<bool>());
  const ordered_json raft = Read(data, "/lvl_beehiveSubLvl_save.save")["BeehiveLogData"];
  EXPECT_EQ(raft["logID"].get<int>(), 1);
  EXPECT_FALSE(raft["isHeroArrived"].get<bool>());
  const float savedLogX = raft["logPosition"]["x"].get<float>();
  EXPECT_LT(savedLogX, kLogFarX) << "the raft had set off from the far shore";
  game.reset();

  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_NEAR(HeroAt().x, savedHeroX + 2.0f, 0.3f) << "continuing puts the hero two units on";
  ASSERT_NE(Find("Log"), nullptr);
  EXPECT_TRUE(Find("Log")->activeInHierarchy());
  // Restored where it floated, it goes on towards the near shore it was bound for (not back at the far one).
  const float logX = Find("Log")->position().x;
  EXPECT_LE(logX, savedLogX + 0.1f) << "the raft floats on from its saved place";
  EXPECT_GE(logX, kLogNearX - 0.2f);
  ASSERT_NE(Bee(), nullptr);
  EXPECT_FALSE(Bee()->object().activeInHierarchy()) << "the bee stays hidden until the cage";
  EXPECT_TRUE(Bee()->isCompanionStatic);
  EXPECT_FALSE(PointsBarShown());
  EXPECT_TRUE(Find("Cage/CageBars")->activeInHierarchy()) << "the cage is still to come";
}

// The second check point, on the exit ledge past HeroLeavesLevel: it stores the hero as arriving, so
// continuing starts over at the spawn with the freed bee at the hero's side. It leaves the level file as
// the first check point wrote it, the raft still shuttling: the replay from the spawn can cross the water
// (a raft saved as having delivered the hero would be gone, and the hero stuck on the near shore).
TEST_F(SubLevelCheckPoints, TheSecondCheckPointStartsOverAtTheSpawnWithTheFreedBeeAndTheRaftStillThere) {
  Write(data, "/game_save.save", beehive_test::GameJson("lvl_beehiveSubLvl"));
  Write(data, "/hero_save.save",
        R"({"HeroData": {"Position": {"x": 50.5, "y": 6.0, "z": 0}, "isEnteringNewLevel": false}})");
  Write(data, "/companion_save.save", R"({"CompanionData": {"companionID": 1, "companionName": "Companion",
    "isActive": true, "isWithHero": true, "isStatic": false, "currentPosition": {"x": 52.0, "y": 7.9, "z": 0.0}}})");
  // As the first check point left it: the raft on its way from the far shore.
  const std::string levelFile = R"({"BeehiveLogData": {"logID": 1, "logRBType": 1, "isHeroArrived": false,
    "logPosition": {"x": 12.8, "y": -2.25, "z": 0.0}}})";
  Write(data, "/lvl_beehiveSubLvl_save.save", levelFile);
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_NEAR(HeroAt().x, 52.5f, 0.3f);
  EXPECT_NEAR(HeroAt().y, kLedgeY, 0.3f);
  ASSERT_NE(Bee(), nullptr);
  EXPECT_TRUE(Bee()->object().activeInHierarchy());

  ASSERT_NO_FATAL_FAILURE(WalkTo(kCheckPoint2X + 0.3f, kLedgeY));
  ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Control Activators Panel data saved!"); }, 5)) << "nothing saved";
  game->Seconds(0.5f);
  const ordered_json hero = Read(data, "/hero_save.save")["HeroData"];
  EXPECT_TRUE(hero["isEnteringNewLevel"].get<bool>()) << "saved past HeroLeavesLevel";
  EXPECT_NEAR(hero["Position"]["x"].get<float>(), kCheckPoint2X, 1.2f);
  const ordered_json companion = Read(data, "/companion_save.save")["CompanionData"];
  EXPECT_TRUE(companion["isActive"].get<bool>());
  EXPECT_TRUE(companion["isWithHero"].get<bool>());
  EXPECT_EQ(beehive_test::ReadFile(beehive_test::DataFile(data, "/lvl_beehiveSubLvl_save.save")), levelFile)
      << "the level file is the first check point's";
  EXPECT_FALSE(log.Contains("Beehive sub Level data saved!"));
  game.reset();

  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_NEAR(HeroAt().x, kSpawnX, 0.3f) << "an arriving hero starts at the spawn";
  EXPECT_NEAR(HeroAt().y, kFloorY, 0.3f);
  ASSERT_NE(Bee(), nullptr);
  EXPECT_TRUE(Bee()->object().activeInHierarchy()) << "the freed bee comes along";
  EXPECT_TRUE(Bee()->isCompanionActive);
  EXPECT_TRUE(Bee()->isCompanionWithHero);
  EXPECT_FALSE(Bee()->isCompanionStatic);
  ASSERT_TRUE(game->StepUntil([&] { return std::fabs(Bee()->object().position().x - HeroAt().x) < 1.5f; }, 4))
      << "the bee flies to the hero's side, at " << Bee()->object().position().x;
  ASSERT_NE(Find("Log"), nullptr);
  ASSERT_TRUE(Find("Log")->activeInHierarchy()) << "the raft is there for the way across";
  EXPECT_LE(Find("Log")->position().x, 12.9f) << "restored where the first check point saw it";
  ASSERT_TRUE(game->StepUntil([&] { return std::fabs(Find("Log")->position().x - kLogNearX) < 0.15f; }, 6))
      << "the raft comes to the near shore, at " << Find("Log")->position().x;
  EXPECT_FALSE(PointsBarShown());
}

// ---------------------------------------------------------------- played by hand

// A first visit played with a finger from the spawn: the landing stage, the raft, the cage, the wheels.
class SubLevelPlay : public SubLevelCheckPoints {
 protected:
  void SetUp() override {
    Write(data, "/game_save.save", beehive_test::GameJson("lvl_beehiveSubLvl"));
    Write(data, "/companion_save.save", kCompanionFromTheShaft);
    ASSERT_NO_FATAL_FAILURE(Start());
  }
  eng::Object* Log() { return Find("Log"); }
  bool LogAt(float x) { return std::fabs(Log()->position().x - x) < 0.15f; }
  bool OnTheRaft() { return std::fabs(HeroAt().x - Log()->position().x) < 0.6f && HeroAt().y > -2.6f; }
  // To the landing stage, and onto the raft half a second after it docks there (the hero waiting for it).
  void BoardTheRaft() {
    ASSERT_NO_FATAL_FAILURE(WalkTo(kLandingX, kFloorY));
    ASSERT_TRUE(game->StepUntil([&] { return LogAt(kLogNearX); }, 20)) << "the raft never docked";
    game->Seconds(0.5f);
    game->TapObject(std::string(kLevel) + "Log/LogTouch");
    ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Hero on platform"); }, 3)) << "the hero never boarded";
    game->Seconds(0.6f);
  }
  void RideAcross() {
    ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Hero arrived. Platform ID = 1"); }, 20))
        << "the raft never delivered the hero; it is at " << Log()->position().x << ", the hero at " << HeroAt().x
        << ", " << HeroAt().y;
  }
  void IntoTheCage() {
    game->Seconds(1.0f);
    game->Tap({kCageX, kFloorY});
    ASSERT_TRUE(game->StepUntil([&] { return PointsBarShown(); }, 8)) << "the hero never reached the cage; it is at " << HeroAt().x << ", " << HeroAt().y;
    game->Seconds(2.0f);
  }
  // A finger on the wheel's grip (its right rim), held a moment, then half a turn clockwise (2 s: a calm turn).
  void TurnWheel(const std::string& wheel, float seconds = 2.0f) {
    const eng::Vec3 c = Find(wheel)->position();
    constexpr float kRim = 1.55f, kPi = 3.14159265f;
    const int steps = static_cast<int>(seconds * 60.0f);
    game->Press({c.x + kRim, c.y});
    game->Seconds(0.35f);
    for (int i = 1; i <= steps; ++i) {
      const float a = -kPi * static_cast<float>(i) / static_cast<float>(steps);
      game->Move({c.x + kRim * std::cos(a), c.y + kRim * std::sin(a)});
      game->Seconds(1.0f / 60.0f);
    }
    game->Release({c.x - kRim, c.y});
  }
  // The points bar has turned into the key button.
  bool KeyShown() {
    eng::Object* points = game->Find("UI:UI/HUD/Top/PuzzleUnlockPointsBtn/Points");
    return PointsBarShown() && points && !points->activeSelf();
  }
  static constexpr float kLandingX = 7.4f, kCageX = 27.0f;
};

// Point 2 (wheel 2's ball) makes the key, so wheel 2's ball waits on a hatch under its wheel until wheel
// 1's ball has gone through its exit: the key needs both wheels, turned in either order.
TEST_F(SubLevelPlay, TheKeyNeedsBothWheelsWhicheverIsTurnedFirst) {
  ASSERT_NO_FATAL_FAILURE(BoardTheRaft());
  ASSERT_NO_FATAL_FAILURE(RideAcross());
  ASSERT_NO_FATAL_FAILURE(IntoTheCage());
  ASSERT_NO_FATAL_FAILURE(TurnWheel("Wheel2"));
  game->Seconds(5.0f);
  EXPECT_FALSE(KeyShown()) << "wheel 2 alone made the key";
  eng::Object* ball2 = Find("MazeBall2");
  ASSERT_NE(ball2, nullptr) << "wheel 2's ball went through its exit";
  EXPECT_LT(ball2->position().y, Find("Wheel2")->position().y - 1.3f) << "the ball is out of its wheel";
  EXPECT_TRUE(Find("Cage/CageBars")->activeInHierarchy());

  ASSERT_NO_FATAL_FAILURE(TurnWheel("Wheel1"));
  ASSERT_TRUE(game->StepUntil([&] { return KeyShown(); }, 8)) << "both wheels turned, and still no key";
  EXPECT_EQ(Find("MazeBall1"), nullptr);
  EXPECT_EQ(Find("MazeBall2"), nullptr) << "the waiting ball went on through its exit";
  ASSERT_TRUE(game->TapUi("UI:UI/HUD/Top/PuzzleUnlockPointsBtn"));
  ASSERT_TRUE(game->StepUntil([&] { return !Find("Cage/CageBars")->activeInHierarchy(); }, 3)) << "the key opened nothing";
}

// A jump onto the docked raft takes longer than what is left of its pause at the landing stage: the raft
// waits for the hero in the air (it set off under the hero, who came down in the water), and for a hero
// walking to it from further back. From the landing stage and from further back, early and late in the pause.
TEST_F(SubLevelPlay, AHeroJumpingOntoTheDockedRaftIsCarriedAcrossNotDroppedInTheWater) {
  struct Case {
    float fromX, intoThePause;
    bool jump;  // else a walk, from further back
  };
  for (const Case c : {Case{kLandingX, 0.6f, true}, Case{kLandingX, 1.5f, true}, Case{2.0f, 1.2f, true},
                       Case{5.5f, 1.2f, false}}) {
    SCOPED_TRACE(std::string(c.jump ? "jump" : "walk") + " from x " + std::to_string(c.fromX) + ", " +
                 std::to_string(c.intoThePause) + " s into the pause");
    if (!game) ASSERT_NO_FATAL_FAILURE(SetUp());
    log.Clear();
    ASSERT_NO_FATAL_FAILURE(WalkTo(c.fromX, kFloorY));
    // Off the landing stage the raft keeps its timetable: the time into its pause counts from a fresh docking.
    const bool onTheStage = c.fromX > 5.9f;
    if (!onTheStage && LogAt(kLogNearX)) ASSERT_TRUE(game->StepUntil([&] { return !LogAt(kLogNearX); }, 20));
    ASSERT_TRUE(game->StepUntil([&] { return LogAt(kLogNearX); }, 20)) << "the raft never docked";
    game->Seconds(c.intoThePause);
    if (c.jump) {
      game->DoubleTapObject(std::string(kLevel) + "Log/LogTouch");
      ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Start Jumping"); }, 1)) << "no jump";
    } else {
      game->TapObject(std::string(kLevel) + "Log/LogTouch");
      ASSERT_TRUE(game->StepUntil([&] { return log.Contains("Hero should start moving"); }, 1)) << "no walk";
    }
    ASSERT_NO_FATAL_FAILURE(RideAcross());
    EXPECT_FALSE(log.Contains("fell out of the level"));
    EXPECT_TRUE(OnTheRaft()) << "the hero is at " << HeroAt().x << ", " << HeroAt().y;
    EXPECT_NEAR(HeroAt().y, kFloorY, 0.1f) << "the hero rode standing on the deck, not hovering above it";
    game.reset();
  }
}

// The raft docks at the landing stage for two seconds only: a hero standing on the stage is waited for
// (with the way aboard open and the sign shown) until it boards.
TEST_F(SubLevelPlay, TheRaftWaitsAtTheLandingStageForAHeroStandingThere) {
  ASSERT_NO_FATAL_FAILURE(WalkTo(kLandingX, kFloorY));
  ASSERT_TRUE(game->StepUntil([&] { return LogAt(kLogNearX); }, 20)) << "the raft never docked";
  game->Seconds(8.0f);
  EXPECT_TRUE(LogAt(kLogNearX)) << "the raft left the hero waiting on the landing stage";
  EXPECT_TRUE(Find("Log/SignLeft")->activeSelf()) << "its sign is gone";
  game->TapObject(std::string(kLevel) + "Log/LogTouch");
  ASSERT_NO_FATAL_FAILURE(RideAcross());
  EXPECT_TRUE(OnTheRaft());
  EXPECT_NEAR(HeroAt().y, kFloorY, 0.1f);

  // Off the landing stage, the raft keeps its timetable.
  game.reset();
  ASSERT_NO_FATAL_FAILURE(SetUp());
  ASSERT_NO_FATAL_FAILURE(WalkTo(4.0f, kFloorY));
  ASSERT_TRUE(game->StepUntil([&] { return LogAt(kLogNearX); }, 20)) << "the raft never docked";
  ASSERT_TRUE(game->StepUntil([&] { return !LogAt(kLogNearX); }, 3)) << "the raft stays docked for nobody";
}

// Half a turn is the solution however quickly it is made: a quick flick (the door sweeping past the ball)
// left the ball inside, and the player with nothing to see for it.
TEST_F(SubLevelPlay, AQuickHalfTurnLetsEachWheelsBallOut) {
  ASSERT_NO_FATAL_FAILURE(BoardTheRaft());
  ASSERT_NO_FATAL_FAILURE(RideAcross());
  ASSERT_NO_FATAL_FAILURE(IntoTheCage());
  for (const char* wheel : {"Wheel1", "Wheel2"}) {
    SCOPED_TRACE(wheel);
    const std::string ball = std::string("MazeBall") + wheel[5];
    ASSERT_NO_FATAL_FAILURE(TurnWheel(wheel, 0.6f));
    ASSERT_TRUE(game->StepUntil([&] { return Find(ball) == nullptr; }, 6)) << "the ball stayed in its wheel";
  }
  ASSERT_TRUE(game->StepUntil([&] { return KeyShown(); }, 4));
}

}  // namespace
