// The hero walks smoothly on screen: physics steps at 50 Hz, frames at 60 Hz, and the pose every
// displayed frame is interpolated between the last two physics poses, so the hero never stands still
// for a frame in the middle of a walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "support/game_harness.h"

namespace {

struct FrameSample {
  long long frame;
  float x;      // the transform, as drawn and as Update reads it
  float bodyX;  // the physics pose
  float speed;  // |velocity.x| of the body
};

std::string Table(const std::vector<FrameSample>& s, std::size_t from, std::size_t to) {
  std::ostringstream o;
  o << "frame x bodyX speed\n";
  for (std::size_t i = from; i < to && i < s.size(); ++i)
    o << s[i].frame << ' ' << s[i].x << ' ' << s[i].bodyX << ' ' << s[i].speed << '\n';
  return o.str();
}

TEST(HeroMotion, AWalkMovesTheHeroEveryDisplayedFrameInEvenSteps) {
  beehive_test::DataFolder data;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu()) << "the menu never offered the chapter";
  ASSERT_TRUE(game.WaitPlayable());
  eng::Object* hero = game.Hero();
  auto* body = hero->GetBehaviour<eng::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->interpolation, eng::RigidbodyInterpolation2D::Interpolate) << "the hero template asks for it";

  const float startX = hero->position().x;
  game.Tap({startX + 4.0f, -2.3f});
  ASSERT_TRUE(game.StepUntil([&] { return game.HeroState()->isMoving; }, 1)) << "the tap started no walk";
  // The whole walk, one sample per displayed frame (after the frame, as the renderer sees it).
  std::vector<FrameSample> s;
  for (int i = 0; i < 6 * 60 && game.HeroState()->StateName() != "HeroIdle"; ++i) {
    game.Frame();
    s.push_back({game.world().time.frameCount, hero->position().x, body->position().x, std::fabs(body->velocity().x)});
  }
  ASSERT_GT(s.size(), 60u) << "the walk was too short to judge";
  ASSERT_GT(hero->position().x, startX + 3.5f) << "the hero did not get there";

  // The steady part: cruising at top speed (at least half a second of it on a walk of four units).
  const float top = std::max_element(s.begin(), s.end(), [](auto& a, auto& b) { return a.speed < b.speed; })->speed;
  std::size_t first = s.size(), last = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].speed >= 0.98f * top) {
      first = std::min(first, i);
      last = i;
    }
  ASSERT_LT(first, last);
  // Interpolation trails the physics by up to one step: skip one step's worth of frames at each end.
  first += 2;
  last -= 2;
  ASSERT_GE(last - first, 20u) << Table(s, 0, s.size());

  // Moving every frame, from the first displayed frame after the tap to the last one before the stop.
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i].bodyX < s.back().bodyX - 0.01f && s[i - 1].bodyX < s.back().bodyX - 0.01f) {
      EXPECT_GT(s[i].x, s[i - 1].x) << "frame " << s[i].frame << " showed the hero standing still\n"
                                    << Table(s, i > 8 ? i - 8 : 0, i + 8);
    }
  }

  std::vector<float> steps;
  for (std::size_t i = first + 1; i <= last; ++i) steps.push_back(s[i].x - s[i - 1].x);
  const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  float mean = 0;
  for (float d : steps) mean += d;
  mean /= static_cast<float>(steps.size());
  EXPECT_GT(mean, 0);
  EXPECT_LT((*hi - mean) / mean, 0.25f) << Table(s, first, last + 1);
  EXPECT_LT((mean - *lo) / mean, 0.25f) << Table(s, first, last + 1);
  RecordProperty("steadyFrames", static_cast<int>(steps.size()));
  std::printf("steady part: %zu frames, step mean %.5f min %.5f max %.5f (spread %+.1f%% / %+.1f%%)\n", steps.size(),
              mean, *lo, *hi, 100 * (*lo - mean) / mean, 100 * (*hi - mean) / mean);
}

}  // namespace
