// The shipped level scenes: what every playable level must carry for play to work as designed.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_harness.h"

namespace {

using nlohmann::json;

json Scene(const std::string& name) {
  return json::parse(beehive_test::ReadFile(std::filesystem::path(BEEHIVE_CONTENT_DIR) / "scenes" / (name + ".json")));
}

std::vector<std::string> BehavioursOf(const json& object) {
  std::vector<std::string> out;
  for (const auto& b : object.value("behaviours", json::array())) out.push_back(b.value("type", ""));
  return out;
}

class LevelScene : public ::testing::TestWithParam<const char*> {};

// Touch routing (the map switch by tag, and the control panel file that keeps it) needs the reader
// beside the input managers.
TEST_P(LevelScene, HasTheFullInputSet) {
  json scene = Scene(GetParam());
  bool hasLevelManager = false;
  std::vector<std::string> input;
  for (const auto& o : scene["objects"]) {
    auto b = BehavioursOf(o);
    if (std::count(b.begin(), b.end(), "LevelSceneManager")) hasLevelManager = true;
    if (std::count(b.begin(), b.end(), "InputManager")) input = b;
  }
  if (!hasLevelManager) GTEST_SKIP() << GetParam() << " has no play yet";
  const std::vector<std::string> readers{"InputManager", "PlayerInputManager", "InputReader", "HeroInputManager"};
  ASSERT_GE(input.size(), readers.size());
  EXPECT_EQ(std::vector<std::string>(input.begin(), input.begin() + 4), readers)
      << "the input manager comes first: the others take their actions when created";
  // Levels with puzzles read their touches on the interactives map too, after the input manager; the
  // levels where the bee flies with the hero (the shaft, the sub-level, the finish) on the companion map as well.
  const std::vector<std::string> rest(input.begin() + 4, input.end());
  const std::string level = GetParam();
  const std::vector<std::string> expected =
      level == "lvl_beehiveBeginningLvl" ? std::vector<std::string>{"InteractivesInputManager"}
      : level == "lvl_beehiveShaftConveyorLvl" || level == "lvl_beehiveSubLvl" || level == "lvl_beehiveFinish"
          ? std::vector<std::string>{"InteractivesInputManager", "CompanionInputManager"}
          : std::vector<std::string>{};
  EXPECT_EQ(rest, expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScene,
                         ::testing::Values("lvl_beehiveBeginningLvl", "lvl_beehiveShaftConveyorLvl", "lvl_beehiveSubLvl",
                                           "lvl_beehiveFinish"));

}  // namespace
