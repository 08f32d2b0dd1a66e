/*
 * Checks how a particle system emits, ages, stops and repeats itself. Make loads a one-object
 * scene from the given JSON fields and returns its particle system, already playing; most tests
 * then advance it by hand with Simulate, and the last one lets the world's frames drive it.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace {

class Particles : public ::testing::Test {
 protected:
  eng::ParticleSystem* Make(const std::string& fields) {
    world_.LoadSceneFromText(
        "T", R"({"objects": [{"name": "Fx", "position": [1, 2], "behaviours": [{"type": "ParticleSystem")" +
                 (fields.empty() ? "" : ", " + fields) + "}]}]}",
        eng::LoadSceneMode::Single);
    return world_.FindObject("Fx")->GetBehaviour<eng::ParticleSystem>();
  }
  eng::World world_;
};

TEST_F(Particles, PlaysOnAwakeWithItsBurstAndRate) {
  auto* ps = Make(R"("burstCount": 5, "rateOverTime": 10, "startLifetime": 10)");
  EXPECT_TRUE(ps->isPlaying());
  // The burst is there before any time has passed. One second then adds 10 at the given rate, and
  // the lifetime of 10 s lets none die, so 15 remain.
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(Particles, SameSeedSameParticles) {
  auto* a = Make(R"("burstCount": 20, "spread": 180, "speedVariation": 0.5, "seed": 3)");
  a->Simulate(0.1f);
  // This is a copy, since the system's own list is cleared and refilled below.
  auto first = a->particles();
  a->Stop();
  a->Clear();
  // Playing again after Stop and Clear restarts the random sequence from the seed, so the
  // positions match exactly.
  a->Play();
  a->Simulate(0.1f);
  ASSERT_EQ(first.size(), a->particles().size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, a->particles()[i].position);
  a->seed = 4;
  a->Stop();
  a->Clear();
  a->Play();
  a->Simulate(0.1f);
  EXPECT_NE(first[0].position, a->particles()[0].position);
}

TEST_F(Particles, OneShotStopsEmittingAfterItsDuration) {
  auto* ps = Make(R"("loop": false, "duration": 0.5, "rateOverTime": 10, "startLifetime": 0.8)");
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);  // 1 s: emitted for 0.5 s only
  EXPECT_FALSE(ps->isPlaying());
  // The last particle is born by 0.5 s and lives 0.8 s, so all are gone by 1.3 s, well before the
  // 2 s reached here.
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, StopKeepsLiveParticlesAndGravityPullsThemDown) {
  // With no start speed, gravity is the only thing that can move the single particle away from the
  // object's position (1, 2).
  auto* ps = Make(R"("burstCount": 1, "rateOverTime": 0, "startSpeed": 0, "gravityModifier": 1, "startLifetime": 5)");
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_EQ(ps->particles()[0].position, (eng::Vec2{1, 2}));
  ps->Simulate(0.5f);
  EXPECT_LT(ps->particles()[0].position.y, 2 - 1.0f);
}

TEST_F(Particles, RespectsTheParticleLimit) {
  auto* ps = Make(R"("burstCount": 50, "maxParticles": 20, "startLifetime": 10)");
  // The burst of 50 is cut to the limit at once, not spread over later frames.
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(Particles, FollowsTheFrameClock) {
  auto* ps = Make(R"("rateOverTime": 20, "startLifetime": 10)");
  world_.StepFrames(10, 0.05f);  // half a second
  // Ten frames of 0.05 s at 20 per second give 10; one particle of slack covers rounding at the
  // frame borders.
  EXPECT_NEAR(ps->particleCount(), 10, 1);
}

}  // namespace
