// Objects that burst and, where asked, come back: under a spinning wheel after the wheel's restore
// time, elsewhere after their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/mechanisms/object_explode.h"
#include "support/world_harness.h"

namespace {

using beehive::ObjectExplode;

// Four cases set the rules apart. Bomb hangs two levels below a wheel whose rotationRestoreTime is
// 1.2, so that time has to win over its own 0.3. Lone has the same 0.3 but no wheel above it. Once
// has a delay of 0.5 and does not ask for a restore, and Dud has shouldExplode off. Each behaviour
// finds the object it hides by its full path, so renaming a parent means changing objectToExplode
// too.
const char* kScene = R"({"objects": [
  {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
  {"name": "Wheel", "position": [0, 0], "behaviours": [
     {"type": "SpinningWheelController", "id": 5, "rotationRestoreTime": 1.2}],
   "children": [{"name": "Spoke", "children": [
     {"name": "Bomb", "position": [1, 0], "behaviours": [
        {"type": "ObjectExplode", "objectToExplode": "Wheel/Spoke/Bomb/Ball", "shouldAutoRestore": true,
         "timeToRestore": 0.3, "explosionVFX": "CursorClickedVFX"}],
      "children": [{"name": "Ball", "behaviours": [{"type": "SpriteRenderer", "shape": "Circle"}]}]}]}]},
  {"name": "Lone", "position": [4, 2], "behaviours": [
     {"type": "ObjectExplode", "objectToExplode": "Lone/Ball", "shouldAutoRestore": true, "timeToRestore": 0.3,
      "sfxName": "JarBreak"}],
   "children": [{"name": "Ball", "behaviours": [{"type": "SpriteRenderer", "shape": "Circle"}]}]},
  {"name": "Once", "position": [-4, 0], "behaviours": [
     {"type": "ObjectExplode", "objectToExplode": "Once/Ball", "delayBeforeExplosion": 0.5, "shouldPlaySFX": false}],
   "children": [{"name": "Ball"}]},
  {"name": "Dud", "behaviours": [{"type": "ObjectExplode", "objectToExplode": "Dud/Ball", "shouldExplode": false}],
   "children": [{"name": "Ball"}]}]})";

class Exploding : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kAudio, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Explosions", kScene), nullptr);
    // The start position that a restore returns to is taken from the first frame, so one frame has
    // to pass before a test moves a ball.
    harness->Frames(1);
    for (const char* path : {"Wheel/Spoke/Bomb", "Lone", "Once", "Dud"}) {
      ObjectExplode* e = harness->Get<ObjectExplode>(path);
      ASSERT_NE(e, nullptr) << path;
      e->sfxManager = harness->Get<beehive::SFXManager>("Sounds");  // no game manager here
    }
    // No wheel in the scene has the id -1, so this value means that no restore event was heard.
    restoredWheel = -1;
    listener = beehive::GameEvents::current()->onRestoreWheel.Subscribe([this](int id) { restoredWheel = id; });
  }
  // The callback writes through this, so it has to leave the hub before the fixture is destroyed.
  // The harness is still alive here, as members are destroyed after TearDown.
  void TearDown() override { beehive::GameEvents::current()->onRestoreWheel.Unsubscribe(listener); }
  ObjectExplode* At(const std::string& path) { return harness->Get<ObjectExplode>(path); }

  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::Connection listener;
  int restoredWheel = -1;
};

// Both rows run the same steps and differ in who sets the time. Bomb is still hidden at 1.1 s and
// back by 1.25 s; Lone is still hidden at 0.2 s and back by 0.35 s. Had Bomb used its own 0.3, it
// would already show at the 1.1 s check.
TEST_F(Exploding, ComesBackAfterTheWheelsRestoreTimeUnderAWheelAndItsOwnElsewhere) {
  struct Case {
    const char* path;
    float restoreSeconds;
    int wheelRestored;
    const char* logLine;
  } cases[] = {
      {"Wheel/Spoke/Bomb", 1.2f, 5, "SpinningWheelController found. Restoring wheel"},
      {"Lone", 0.3f, -1, "SpinningWheelController not found. Restoring wheel failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    restoredWheel = -1;
    ObjectExplode* e = At(c.path);
    eng::Object* ball = e->objectToExplode.get();
    const eng::Vec3 start = ball->position();
    // Without this push a restore that only showed the ball again, and never moved it, would pass
    // the position checks below.
    ball->SetPosition(start + eng::Vec3{0.5f, -2, 0});  // knocked about before it bursts
    e->ExplodeObject();
    EXPECT_FALSE(ball->activeSelf());
    // The capture is shared by both rows, but neither log line contains the other, so the first
    // row's message cannot satisfy the second.
    EXPECT_TRUE(log.Contains(c.logLine));
    // For Bomb the event has to carry the wheel's id 5. For Lone the value must still be the -1
    // set at the top of the loop.
    EXPECT_EQ(restoredWheel, c.wheelRestored);
    harness->Seconds(c.restoreSeconds - 0.1f);
    EXPECT_FALSE(ball->activeSelf()) << "not back before its time";
    harness->Seconds(0.15f);
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_NEAR(ball->position().x, start.x, 1e-4f) << "back where it stood on the first frame";
    EXPECT_NEAR(ball->position().y, start.y, 1e-4f);
  }
}

TEST_F(Exploding, LeavesItsEffectAndSoundWhereTheObjectWas) {
  At("Lone")->ExplodeObject();
  // The closing quote is left out of the text, so a clip name that goes on after JarBreak matches
  // as well.
  EXPECT_TRUE(log.Contains("Playing clip 'MiscSFX_JarBreak"));
  At("Wheel/Spoke/Bomb")->ExplodeObject();
  eng::Object* effect = harness->Find("CursorClickedVFX");
  ASSERT_NE(effect, nullptr) << "the effect template was created";
  // Bomb stands at x 1 below a wheel at the origin, and neither Spoke nor Ball adds an offset, so
  // the effect belongs at (1, 0).
  EXPECT_NEAR(effect->position().x, 1, 1e-4f);
  EXPECT_NEAR(effect->position().y, 0, 1e-4f);
}

TEST_F(Exploding, WaitsItsDelayAndWithoutRestoreStaysGone) {
  eng::Object* ball = harness->Find("Once/Ball");
  At("Once")->ExplodeObject();
  EXPECT_TRUE(ball->activeSelf());
  // The two waits bracket the delay of 0.5 s: at 0.45 s the ball is still there, at 0.55 s it is
  // gone.
  harness->Seconds(0.45f);
  EXPECT_TRUE(ball->activeSelf()) << "the delay holds it";
  harness->Seconds(0.1f);
  EXPECT_FALSE(ball->activeSelf());
  harness->Seconds(2);
  EXPECT_FALSE(ball->activeSelf()) << "no automatic restore";
  EXPECT_FALSE(log.Contains("Playing clip 'MiscSFX_")) << "its sound is switched off";
}

// IsExploding is checked besides the ball, so a burst that was merely put off would fail here too.
TEST_F(Exploding, AnObjectThatMayNotExplodeStays) {
  At("Dud")->ExplodeObject();
  harness->Frames(2);
  EXPECT_TRUE(harness->Find("Dud/Ball")->activeSelf());
  EXPECT_FALSE(At("Dud")->IsExploding());
}

}  // namespace
