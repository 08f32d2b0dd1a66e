// The pace of a walk on long flat ground: up to top speed, cruising there, and slowing down only over
// the last stretch, so that a long walk never crawls at the lowest speed for most of its way.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "hero_level_fixture.h"

namespace herotest {
namespace {

constexpr float kLowest = 0.5f, kTop = 3.0f;  // the walk's speed clamp
constexpr float kArrival = 0.05f;             // a walk ends this close to its target

struct PaceCase {
  float fromX, distance;  // a negative distance walks left
  float maxSeconds;       // from the request to the idle state
};

struct Sample {
  float t, x, speed, movingSpeed;
};

class WalkPace : public HeroLevel, public ::testing::WithParamInterface<PaceCase> {
 protected:
  void SetUp() override {
    HeroLevel::SetUp();
    if (HasFatalFailure()) return;
    // One flat floor from x -8 to 40 instead of the level's step, rotator and walk-only seam.
    ASSERT_NE(world->LoadSceneFromText("LongFloor", R"({"objects": [
        {"name": "LongFloor", "tag": "Walk", "layer": "Ground", "position": [16, -3.5],
         "behaviours": [{"type": "BoxCollider2D", "size": [48, 1]}]}]})",
                                       eng::LoadSceneMode::Additive),
              nullptr);
    for (const char* path : {"Level/Ground", "Level/WalkOnlyGround", "Level/Step", "Level/Rotator"})
      Find(path)->SetActive(false);
  }
};

std::string Table(const std::vector<Sample>& s, float target) {
  std::ostringstream o;
  o << "t x remaining speed movingSpeed\n";
  for (const Sample& e : s) o << e.t << ' ' << e.x << ' ' << std::fabs(target - e.x) << ' ' << e.speed << ' ' << e.movingSpeed << '\n';
  return o.str();
}

TEST_P(WalkPace, AWalkCruisesAtTopSpeedAndEasesIntoItsTargetOverTheLastStretch) {
  const PaceCase c = GetParam();
  hero->object().SetPosition({c.fromX, start.y, 0});
  Seconds(0.3f);
  ASSERT_EQ(State(), "HeroIdle");
  const float x0 = HeroPos().x, target = x0 + c.distance, dir = c.distance > 0 ? 1.f : -1.f;
  const float t0 = world->time.time;
  beehive::GameEvents::current()->HeroMoves(eng::Vec3{target, start.y, 0});
  std::vector<Sample> s;
  for (int i = 0; i < 20 * 60 && (s.empty() || State() == "HeroMove"); ++i) {
    Frames(1);
    s.push_back({world->time.time - t0, hero->heroBody->position().x, std::fabs(hero->heroBody->velocity().x),
                 hero->movingSpeed});
  }
  ASSERT_EQ(State(), "HeroIdle") << Table(s, target);
  s.pop_back();  // the frame that arrived
  const float seconds = world->time.time - t0;
  const float error = std::fabs(hero->heroBody->position().x - target);

  EXPECT_LE(error, kArrival) << "stopped at " << hero->heroBody->position().x;
  EXPECT_LE(seconds, c.maxSeconds) << Table(s, target);
  // Every check over the samples reports its first offending sample only.
  auto first = [&](auto bad) {
    auto it = std::find_if(s.begin(), s.end(), bad);
    return it == s.end() ? std::string() : "at t " + std::to_string(it->t) + "\n" + Table(s, target);
  };
  float topSpeed = 0, crawl = 0, furthest = 0;
  for (const Sample& e : s) {
    topSpeed = std::max(topSpeed, e.speed);
    furthest = std::max(furthest, dir * (e.x - target));
    if (e.movingSpeed <= kLowest + 0.05f) crawl += kFrame;
  }
  EXPECT_EQ(first([](const Sample& e) { return e.movingSpeed < kLowest - 1e-4f || e.movingSpeed > kTop + 1e-4f; }), "")
      << "the speed left its clamp";
  EXPECT_LE(furthest, kArrival) << "overshot the target";
  EXPECT_LE(topSpeed, kTop + 1e-3f);
  EXPECT_LE(crawl, 0.3f) << "crawled at the lowest speed\n" << Table(s, target);
  if (std::fabs(c.distance) >= 2) {
    EXPECT_GE(topSpeed, kTop - 0.1f) << "never reached top speed";
    // At top speed until the last stretch: slowing from 3 to 0.5 takes less than half a unit.
    EXPECT_EQ(first([&](const Sample& e) {
                return e.t > 0.3f && std::fabs(target - e.x) > 0.6f && std::fabs(e.movingSpeed - kTop) > 1e-4f;
              }),
              "")
        << "slowed down before the last stretch";
  }
  // Eases in: over the last stretch the speed only goes down, and the hero arrives slowly.
  const float ease = std::min(0.4f, std::fabs(c.distance) / 2);
  float last = kTop + 1;
  EXPECT_EQ(first([&](const Sample& e) {
              if (std::fabs(target - e.x) > ease) return false;
              const bool up = e.movingSpeed > last + 1e-4f;
              last = e.movingSpeed;
              return up;
            }),
            "")
      << "sped up again in the last stretch";
  EXPECT_LE(s.back().movingSpeed, 1.0f) << "arrived at full tilt";
  RecordProperty("seconds", std::to_string(seconds));
  std::printf("walk of %.1f units from x %.1f: %.3f s to arrive, top %.2f, %.3f s at the lowest speed, error %.4f\n",
              c.distance, x0, seconds, topSpeed, crawl, error);
}

// Time limits: the distance at top speed plus about half a second to speed up and slow down.
INSTANTIATE_TEST_SUITE_P(Lengths, WalkPace,
                         ::testing::Values(PaceCase{-6, 0.3f, 0.6f}, PaceCase{-6, 2, 1.3f}, PaceCase{-6, 5, 2.3f},
                                           PaceCase{-6, 10, 3.9f}, PaceCase{-6, 20, 7.5f}, PaceCase{12, -8, 3.3f}));

}  // namespace
}  // namespace herotest
