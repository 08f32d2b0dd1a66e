/*
 * Loads each listed timeline from the shipped content and checks that the signals named for it
 * occur on at least one of its tracks.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/content.h"
#include "support/shipped_content.h"
#include "engine/timeline/timeline_asset.h"

namespace {

class GameContent : public ::testing::Test {
 protected:
  static eng::Content& C() { return beehive_test::ShippedContent(); }
};

TEST_F(GameContent, TimelinesLoadWithTheirSignals) {
  struct Case { const char* timeline; std::vector<std::string> signals; };
  const Case cases[] = {
      {"intro", {"IntroStart", "IntroEnd", "CameraZoomOutMoveLeft", "CameraZoomOutIdle", "CameraShake",
                 "CameraMoveLeftToHero", "HeroMoveToPortal"}},
      {"blueHand", {"HoldSkeletonPose"}},
      {"beehiveShaft", {"ActivateSwitch", "FinalizeCutscene"}},
  };
  for (const auto& c : cases) {
    std::string err;
    auto t = eng::LoadTimeline(C(), c.timeline, err);
    ASSERT_NE(t, nullptr) << err;
    std::set<std::string> found;
    for (const auto& track : t->tracks)
      for (const auto& s : track.signals) found.insert(s.signal);
    // Names from all tracks go into one set, so a signal may sit on any track or repeat, and extra
    // signals in the asset do not fail the test.
    for (const auto& s : c.signals) EXPECT_TRUE(found.count(s)) << c.timeline << ": " << s;
  }
}

}  // namespace
