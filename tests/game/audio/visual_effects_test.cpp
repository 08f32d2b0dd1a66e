// Environment effects: an area that shows its leaves and rustles while bodies pass, and the registry
// of effects by kind.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "game/audio/collider_vfx.h"
#include "game/audio/sfx_manager.h"
#include "game/audio/vfx_manager.h"
#include "support/world_harness.h"

namespace {

using beehive::ColliderVFX;

// Only isOnStay changes between the two variants. The 4 by 4 trigger centred on x = 5 covers x 3
// to 7 and y -2 to 2, so the Hero at the origin and the Ball at x = -5 both start outside it, and
// each entry or exit is one a test causes.
std::string BushScene(bool onStay) {
  return R"({"objects": [
    {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
    {"name": "Bush", "position": [5, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 4]},
        {"type": "ColliderVFX", "vfx": "Bush/Leaves", "isOnStay": )" + std::string(onStay ? "true" : "false") + R"(,
         "gravity": 0.5, "sfxName": "Leaves", "volume": 0.7}],
     "children": [{"name": "Leaves", "behaviours": [{"type": "ParticleSystem", "loop": false}]}]},
    {"name": "Hero", "tag": "Hero", "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
    {"name": "Ball", "position": [-5, 0], "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";
}

class Bush : public ::testing::Test {
 protected:
  // The hidden check must come before the first frame, as it is about the state right after
  // loading. ColliderVFX gets its sound player by hand, before any body can enter. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void Build(bool onStay) {
    harness.LoadText("B", BushScene(onStay));
    area = harness.Get<ColliderVFX>("Bush");
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(Shown()) << "hidden when created";
    area->sfxManager = harness.Get<beehive::SFXManager>("Sounds");
    harness.Frames(1);
  }
  // Teleports the body, then runs four frames so the physics can notice the new overlap and report
  // it before the caller checks anything.
  void Place(const char* body, eng::Vec2 p) {
    harness.Get<eng::Rigidbody2D>(body)->SetPosition(p);
    harness.Frames(4);
  }
  bool Shown() { return harness.Find("Bush/Leaves")->activeSelf(); }

  // Declared before the harness, so it is built first and destroyed last, and catches what is
  // logged from the world's creation on.
  eng::log::Capture log;
  beehive_test::TestWorld harness{beehive_test::kPhysics | beehive_test::kAudio, beehive_test::ShippedContentDir()};
  ColliderVFX* area = nullptr;
};

TEST_F(Bush, TheFirstBodyLeavingHidesTheEffectThoughAnotherIsStillInside) {
  Build(false);
  Place("Hero", {5, 0});
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(log.Contains("Playing clip 'EnvironmentSFX_Leaves"));
  Place("Ball", {5, 1});
  // The Hero at x = 0 is out of the area while the Ball at (5, 1) is still within it, so the
  // effect is hidden by the first exit and not by the area being empty.
  Place("Hero", {0, 0});
  EXPECT_FALSE(Shown());
  harness.Seconds(0.2f);
  EXPECT_FALSE(Shown()) << "without isOnStay the effect stays hidden";
}

TEST_F(Bush, WithIsOnStayTheEffectComesBackLoopingWhileABodyStays) {
  Build(true);
  Place("Hero", {5, 0});
  Place("Ball", {5, 1});
  Place("Hero", {0, 0});
  // The same moves as in the test without isOnStay, with the opposite result: the Ball that
  // remains brings the leaves back within the four frames of Place.
  EXPECT_TRUE(Shown()) << "back on the next physics step";
  ASSERT_NE(area->ps.get(), nullptr);
  EXPECT_TRUE(area->ps->loop);
  EXPECT_FLOAT_EQ(area->ps->gravityModifier, 0.5f);
  Place("Ball", {-5, 0});
  harness.Seconds(0.2f);
  EXPECT_FALSE(Shown()) << "nobody inside";
}

TEST(VFXManagerTest, PlaysAndStopsAnEffectByKindAtAPosition) {
  beehive_test::TestWorld harness;
  harness.LoadText("V", R"({"objects": [
    {"name": "Effects", "behaviours": [{"type": "VFXManager", "environmentVFXeffectsList": [
        {"name": "leaves", "vfx": ["Effects/Leaves"]}, {"name": "pebbles", "vfx": []}]}],
     "children": [{"name": "Leaves", "active": false, "behaviours": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]})");
  harness.Frames(1);
  using beehive::EnvironmentVFX;
  using beehive::VFXManager;
  // Pebbles is registered with an empty vfx list, so the call has nothing to start and reports
  // false.
  EXPECT_FALSE(VFXManager::PlayEnvironmentVFX(EnvironmentVFX::Pebbles, {1, 1, 0})) << "a kind without effects";
  ASSERT_TRUE(VFXManager::PlayEnvironmentVFX(EnvironmentVFX::Leaves, {3, 4, 0}, true, 0.25f));
  auto* leaves = harness.Get<eng::ParticleSystem>("Effects/Leaves");
  // The scene loads Leaves inactive and with playOnAwake off, so both being active and playing can
  // come only from the call.
  EXPECT_TRUE(leaves->object().activeSelf());
  EXPECT_TRUE(leaves->isPlaying());
  EXPECT_EQ(leaves->object().position(), (eng::Vec3{3, 4, 0}));
  EXPECT_TRUE(leaves->loop);
  EXPECT_FLOAT_EQ(leaves->gravityModifier, 0.25f);
  VFXManager::StopEnvironmentVFX(EnvironmentVFX::Leaves);
  EXPECT_FALSE(leaves->isPlaying());
  harness->Destroy(harness.Find("Effects"));
  // The frame lets the destruction take effect, so the next call finds no manager and returns
  // false instead of using the old one.
  harness.Frames(1);
  EXPECT_FALSE(VFXManager::PlayEnvironmentVFX(EnvironmentVFX::Leaves, {0, 0, 0})) << "no manager";
}

}  // namespace
