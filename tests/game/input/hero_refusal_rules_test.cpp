// Which walks and jumps the puzzles refuse, and with which thought.
#include <gtest/gtest.h>

#include "game/input/hero_refusal_rules.h"

namespace inputtest {
namespace {

using beehive::HeroPlatformInfo;
using beehive::HeroThought;
using beehive::JumpDecision;

struct WalkCase {
  int platformID;
  bool fishSolved, beeReleased, keyOnActivator;
  HeroThought expected;
};

TEST(HeroRefusalRules, WalkRefusalTable) {
  const WalkCase cases[] = {
      {4, false, false, false, HeroThought::NeedToSolvePuzzle}, {4, false, true, true, HeroThought::NeedToSolvePuzzle},
      {4, true, false, false, HeroThought::BeeCaged},           {4, true, true, false, HeroThought::HeroShouldJump},
      {0, false, false, false, HeroThought::NeedToSolvePuzzle}, {0, true, true, true, HeroThought::HeroShouldJump},
      {2, false, false, false, HeroThought::HeroShouldJump},    {7, true, true, true, HeroThought::HeroShouldJump},
  };
  for (const auto& c : cases) {
    HeroPlatformInfo t{c.platformID, false, false};
    EXPECT_EQ(beehive::WalkRefusal(t, c.fishSolved, c.beeReleased, c.keyOnActivator), c.expected)
        << "platform " << c.platformID << " fish " << c.fishSolved << " bee " << c.beeReleased << " key "
        << c.keyOnActivator;
  }
}

struct JumpCase {
  const char* what;
  bool parentOnPlatform, heroOnPlatform;
  std::optional<HeroPlatformInfo> trigger;
  bool key, bee;
  JumpDecision expected;
};

TEST(HeroRefusalRules, JumpTestTable) {
  const JumpCase cases[] = {
      {"escalator without its key", true, false, HeroPlatformInfo{0, true, true}, false, true, {false, HeroThought::NeedToSolvePuzzle}},
      {"escalator with its key", true, false, HeroPlatformInfo{0, true, true}, true, true, {true, HeroThought::None}},
      {"key check needs the platform layer", false, false, HeroPlatformInfo{0, true, true}, false, true, {true, HeroThought::None}},
      {"caged bee", false, false, HeroPlatformInfo{4, true, true}, true, false, {false, HeroThought::BeeCaged}},
      {"released bee", false, false, HeroPlatformInfo{4, true, true}, true, true, {true, HeroThought::None}},
      {"caged bee seen from a platform", false, true, HeroPlatformInfo{4, true, true}, true, false, {true, HeroThought::None}},
      {"platform to platform, jump not allowed", true, true, HeroPlatformInfo{2, true, false}, true, true, {false, HeroThought::None}},
      {"platform to platform, jump allowed", true, true, HeroPlatformInfo{2, true, true}, true, true, {true, HeroThought::None}},
      {"plain ground", false, false, std::nullopt, false, false, {true, HeroThought::None}},
      {"platform layer without a trigger", true, true, std::nullopt, false, false, {true, HeroThought::None}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(beehive::JumpTest(c.parentOnPlatform, c.heroOnPlatform, c.trigger, c.key, c.bee), c.expected) << c.what;
}

}  // namespace
}  // namespace inputtest
