// The level's authored bounds: an absurd restored hero position is refused, and a hero that falls out
// of the level during play is put back where it can go on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/physics/rigidbody2d.h"
#include "support/game_harness.h"

namespace {

constexpr float kSpawnX = 5.5f, kGroundY = -3.0f, kCheckPointX = 8.4f;

void Write(const beehive_test::DataFolder& data, const char* name, const std::string& text) {
  std::ofstream(beehive_test::DataFile(data, name), std::ios::binary) << text;
}

std::string HeroJson(const std::string& x, const std::string& y) {
  return R"({"HeroData": {"Position": {"x": )" + x + R"(, "y": )" + y + R"(, "z": 0}, "isEnteringNewLevel": false}})";
}

// The hero stands on the ground, not falling.
::testing::AssertionResult Standing(beehive_test::GameRun& game, float x) {
  game.Seconds(1.0f);
  const eng::Vec3 p = game.Hero()->position();
  if (std::fabs(p.x - x) < 0.3f && std::fabs(p.y - kGroundY) < 0.1f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the hero is at (" << p.x << ", " << p.y << ")";
}

struct RestoredCase {
  const char* name;
  std::string x, y;
};

class RestoredHero : public ::testing::TestWithParam<RestoredCase> {};

TEST_P(RestoredHero, OutsideTheLevelIsReportedAndStartsAtTheSpawnPoint) {
  beehive_test::DataFolder data;
  Write(data, "/game_save.save", R"({"SceneSaveData": {"SceneID": "lvl_beehiveBeginningLvl"}})");
  Write(data, "/lvl_beehiveBeginningLvl_save.save", "{}");
  Write(data, "/hero_save.save", HeroJson(GetParam().x, GetParam().y));
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.WaitPlayable());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, beehive_test::DataFile(data, "/hero_save.save").string() +
                                                     ": HeroData.Position restores the hero at"));
  EXPECT_TRUE(Standing(game, kSpawnX));
}

INSTANTIATE_TEST_SUITE_P(Positions, RestoredHero,
                         ::testing::Values(RestoredCase{"FarRight", "1e30", "-3"}, RestoredCase{"FarLeft", "-500", "-3"},
                                           RestoredCase{"Below", "5", "-500"}, RestoredCase{"Above", "5", "1e30"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FallCase {
  const char* name;
  bool passCheckPoint;
  float backAtX;
  const char* where;
};

class FallingHero : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallingHero, IsPutBackWithAWarning) {
  const FallCase& c = GetParam();
  beehive_test::DataFolder data;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu());
  ASSERT_TRUE(game.WaitPlayable());
  if (c.passCheckPoint) {
    game.Tap({kCheckPointX, -2.0f});
    ASSERT_TRUE(game.StepUntil([&] { return std::filesystem::exists(beehive_test::DataFile(data, "/game_save.save")); }, 10));
    game.Seconds(0.5f);
  }
  eng::log::Capture log;
  // Through the floor, as a body pushed out of the world by a physics glitch would go.
  game.Hero()->SetPosition({game.Hero()->position().x, -12.0f, 0});
  game.Seconds(0.1f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("The hero fell out of the level at")));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.where));
  EXPECT_TRUE(Standing(game, c.backAtX));
  EXPECT_EQ(log.CountOf(eng::LogLevel::Warning), 1u) << "put back once, not every frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, FallingHero,
                         ::testing::Values(FallCase{"BeforeAnyCheckPoint", false, kSpawnX, "put back at the spawn point"},
                                           FallCase{"AfterTheCheckPoint", true, kCheckPointX,
                                                    "put back at the check point 'CheckPoint'"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A continued game: before any check point of this session a fall goes back to where the game
// restored the hero, not to the level's start (which may lie below a ride that cannot be taken again).
TEST(ContinuedGame, AHeroFallingBeforeAnyCheckPointIsPutBackWhereTheGameRestoredIt) {
  constexpr float kRestoredX = 13.0f;  // the file's 11 plus the restore's step forward
  beehive_test::DataFolder data;
  Write(data, "/game_save.save", R"({"SceneSaveData": {"SceneID": "lvl_beehiveBeginningLvl"}})");
  Write(data, "/lvl_beehiveBeginningLvl_save.save", "{}");
  Write(data, "/hero_save.save", HeroJson("11.0", "-3"));
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.WaitPlayable());
  ASSERT_TRUE(Standing(game, kRestoredX));
  eng::log::Capture log;
  game.Hero()->SetPosition({game.Hero()->position().x, -12.0f, 0});
  game.Seconds(0.1f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("put back at the point where the hero came into the level")));
  EXPECT_TRUE(Standing(game, kRestoredX));
}

}  // namespace

namespace {

// A folder where the hero file should be is reported and set aside, so the check point can save again.
TEST(LevelSaveFiles, AFolderInPlaceOfTheHeroFileIsSetAsideAndTheCheckPointSavesAgain) {
  beehive_test::DataFolder data;
  Write(data, "/game_save.save", R"({"SceneSaveData": {"SceneID": "lvl_beehiveBeginningLvl"}})");
  const std::filesystem::path heroFile = beehive_test::DataFile(data, "/hero_save.save");
  std::filesystem::create_directory(heroFile);
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.WaitPlayable());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, heroFile.string() + ": not a regular file"));
  EXPECT_TRUE(std::filesystem::is_directory(heroFile.string() + ".corrupt-1"));
  game.Tap({kCheckPointX, -2.0f});
  ASSERT_TRUE(game.StepUntil([&] { return std::filesystem::is_regular_file(heroFile); }, 10)) << "the hero file was not saved";
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "not saved"));
}

}  // namespace
