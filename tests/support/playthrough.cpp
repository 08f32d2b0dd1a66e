#include "support/playthrough.h"

#include <nlohmann/json.hpp>

#include "support/files.h"

namespace beehive_test {
namespace {
nlohmann::ordered_json ReadJson(const std::filesystem::path& file) {
  return nlohmann::ordered_json::parse(ReadFile(file));
}
}  // namespace

void ExpectTheGameFinished(const std::filesystem::path& data, const std::filesystem::path& endDump,
                           const std::string& log) {
  namespace fs = std::filesystem;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(ReadFile(endDump), error)) << error;
  EXPECT_EQ(SceneNames(doc.Root()), (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(Active(doc.Root().Get("objects"), "Systems/GameManager/StartOverPanel"))
      << "back from the finish, the menu offers to start over";

  // Every level file as the level's last save left it.
  const auto beginning = ReadJson(data / "lvl_beehiveBeginningLvl_save.save");
  EXPECT_EQ(beginning["HoneyDragPuzzleData"]["isKeyOnActivator"], true) << "the key lies on its plate";
  EXPECT_NEAR(beginning["HoneyDragPuzzleData"]["puzzleKeyPosition"]["x"].get<float>(), 11.5f, 0.4f);
  EXPECT_EQ(beginning["BeehiveGatePuzzleData"]["isGatePuzzleSolved"], true);

  const auto shaft = ReadJson(data / "lvl_beehiveShaftConveyorLvl_save.save");
  EXPECT_EQ(shaft["FishData"]["isFishPuzzleSolved"], true) << "the fish rode off the belt";
  EXPECT_EQ(shaft["BeehiveConveyorData"]["isActivatorPlaced"], true) << "the cog sits in its slot";
  EXPECT_EQ(shaft["BeehiveConveyorData"]["isConveyorActivated"], true);
  EXPECT_EQ(shaft["BeehiveShaftToggleSwitchData"]["isActivatorEnabled"], true) << "Dorur plugged the activator";
  EXPECT_EQ(shaft["BeehiveShaftToggleSwitchData"]["isSwitchToggled"], true);
  EXPECT_EQ(shaft["BeehiveShaftToggleSwitchData"]["isBeeReleased"], true) << "the toggle freed the bee";

  // The sub-level's file is its first check point's (the second writes the game file only): the raft
  // shuttling between its shores, for a replay from the spawn.
  const auto raft = ReadJson(data / "lvl_beehiveSubLvl_save.save")["BeehiveLogData"];
  EXPECT_EQ(raft["logID"], 1);
  EXPECT_EQ(raft["isHeroArrived"], false);

  ASSERT_TRUE(fs::exists(data / "lvl_beehiveFinish_save.save")) << "the finish's check points saved";
  // The bee rode with the hero to the royal cell; the portal saved the hero as leaving the level.
  const auto bee = ReadJson(data / "companion_save.save")["CompanionData"];
  EXPECT_EQ(bee["isActive"], true);
  EXPECT_EQ(bee["isWithHero"], true);
  EXPECT_EQ(ReadJson(data / "hero_save.save")["HeroData"]["isEnteringNewLevel"], true);
}

}  // namespace beehive_test
