/*
 * Checks how an animation state plays, queues and mixes entries on its tracks, and how skeleton
 * data is read and rejected. The fixture tests start entries on the shared state, advance it with
 * Run or Update, and then read either the entry's clock or the resulting bone pose. Expected
 * values follow from clip lengths, mainly 0.5 s for "wave" and 1 s for "up". Tolerances near 0.01
 * s leave room for the size of a time step.
 */
#include <gtest/gtest.h>

#include "skeleton_fixture.h"
#include "engine/log/log.h"

namespace {

TEST_F(SkeletonFixture, FindAnimationGivesNamesAndDurations) {
  ASSERT_NE(data->FindAnimation("wave"), nullptr);
  EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 0.5f);
  EXPECT_FLOAT_EQ(data->FindAnimation("up")->duration, 1.0f);
  // Names are case-sensitive, so "Wave" finds nothing.
  EXPECT_EQ(data->FindAnimation("Wave"), nullptr);
  // A mix belongs to an ordered pair: swapping from and to gives a different duration.
  EXPECT_FLOAT_EQ(data->GetMix("down", "up"), 0.4f);
  EXPECT_FLOAT_EQ(data->GetMix("up", "down"), 0.2f);
}

TEST_F(SkeletonFixture, QueuedAnimationStartsAfterTheCurrentOnePlusItsDelay) {
  struct Case { bool loopFirst; float delay; };
  for (Case c : {Case{false, 0}, Case{false, 0.5f}, Case{true, 0.3f}}) {
    state.SetAnimation(0, "down", c.loopFirst);
    auto queued = state.AddAnimation(0, "up", true, c.delay);
    EXPECT_EQ(state.QueuedCount(0), 1u);
    // The first clip counts for one full pass even when it loops. With a delay of 0.3 the switch
    // is due at 1.3 s: "down" is still current at 1.25 s, and at 1.35 s "up" has played 0.05 s.
    const float startsAt = 1.0f + c.delay;
    Run(startsAt - 0.05f);
    EXPECT_EQ(state.GetCurrent(0)->animationName, "down") << "delay " << c.delay;
    Run(0.1f);
    EXPECT_EQ(state.GetCurrent(0), queued) << "delay " << c.delay;
    EXPECT_NEAR(queued->trackTime, 0.05f, 0.011f);
  }
}

TEST_F(SkeletonFixture, QueueOnAnEmptyTrackWaitsOnlyForTheDelay) {
  auto e = state.AddAnimation(1, "wave", false, 0.3f);
  // The entry is current at once, but its clock starts below zero: with a delay of 0.3 it is still
  // negative after 0.2 s and reaches 0.1 after 0.4 s.
  EXPECT_EQ(state.GetCurrent(1), e);
  Run(0.2f);
  EXPECT_LT(e->trackTime, 0);
  Run(0.2f);
  EXPECT_NEAR(e->trackTime, 0.1f, 0.011f);
}

TEST_F(SkeletonFixture, NonLoopingEntryMarkedLoopingLoops) {
  auto e = state.SetAnimation(0, "wave", false);
  int completions = 0;
  e->complete = [&](eng::TrackEntry&) { ++completions; };
  Run(0.8f);
  EXPECT_TRUE(e->IsComplete());
  EXPECT_FLOAT_EQ(e->animationTime(), 0.5f) << "held at the end";
  EXPECT_EQ(completions, 1);
  // The track clock kept running while the pose was held, so looping resumes from 0.9 s, not from
  // the end of the clip. Crossing 1.0 s gives the second completion, and 1.1 s maps to 0.1.
  e->loop = true;
  Run(0.1f);
  EXPECT_NEAR(e->animationTime(), 0.4f, 0.011f) << "0.9 s into a 0.5 s loop";
  Run(0.2f);
  EXPECT_EQ(completions, 2);
  EXPECT_NEAR(e->animationTime(), 0.1f, 0.011f);
  // With looping off again, the clock at 1.2 s is past the clip's length and clamps to 0.5.
  e->loop = false;
  Run(0.1f);
  EXPECT_FLOAT_EQ(e->animationTime(), 0.5f);
}

TEST_F(SkeletonFixture, LoopingEntryCompletesEveryLoop) {
  auto e = state.SetAnimation(0, "wave", true);
  int completions = 0;
  int global = 0;
  e->complete = [&](eng::TrackEntry&) { ++completions; };
  state.complete = [&](eng::TrackEntry&) { ++global; };
  // Passes of 0.5 s end at 0.5, 1.0 and 1.5 s, so both the entry's and the state's callback run
  // three times.
  Run(1.6f);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(global, 3);
}

TEST_F(SkeletonFixture, MixBlendsTheBonePoseOverTheMixDuration) {
  state.SetAnimation(0, "down", true);
  Run(0.1f);
  EXPECT_NEAR(ArmRotation(), 0, 1e-3f);
  auto up = state.SetAnimation(0, "up", true);
  EXPECT_FLOAT_EQ(up->mixDuration, 0.4f) << "per-pair mix";
  // Halfway through the 0.4 s mix the arm stands midway between 0 and 90 degrees; after 0.45 s the
  // mix is over and only "up" counts.
  Run(0.2f);
  float half = ArmRotation();
  EXPECT_GT(half, 30);
  EXPECT_LT(half, 60);
  EXPECT_NEAR(half, 45, 3);
  Run(0.25f);
  EXPECT_NEAR(ArmRotation(), 90, 1e-3f);
}

TEST_F(SkeletonFixture, DefaultMixAndAnOverriddenMixDuration) {
  state.SetAnimation(0, "up", true);
  Run(0.1f);
  auto down = state.SetAnimation(0, "down", true);
  EXPECT_FLOAT_EQ(down->mixDuration, 0.2f) << "default mix";
  // The mix length can still be changed after SetAnimation: at 0.5 s of the new 1.0 s the arm is
  // halfway, where the default 0.2 s would have finished.
  down->mixDuration = 1.0f;
  Run(0.5f);
  EXPECT_NEAR(ArmRotation(), 45, 3);
  state.SetAnimation(0, "up", true)->mixDuration = 0;
  EXPECT_NEAR(ArmRotation(), 90, 1e-3f) << "no mix: straight to the pose";
}

TEST_F(SkeletonFixture, TimeScalesMultiply) {
  auto e = state.SetAnimation(0, "down", true);
  state.timeScale = 2;
  e->timeScale = 1.5f;
  state.Update(0.1f);
  // 0.1 s times 2 times 1.5 gives 0.3 s; a state scale of 0 then stops the entry whatever its own
  // scale is.
  EXPECT_NEAR(e->trackTime, 0.3f, 1e-5f);
  state.timeScale = 0;
  state.Update(0.1f);
  EXPECT_NEAR(e->trackTime, 0.3f, 1e-5f);
}

TEST_F(SkeletonFixture, PartAlphaAndTranslationFollowTheAnimation) {
  state.SetAnimation(0, "wave", false)->mixDuration = 0;
  // A quarter second is half of "wave", so alpha and height are both at 0.5 while x keeps its
  // value of 1.
  Run(0.25f);
  state.Apply(skeleton);
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(skeleton.partAlpha()[0], 0.5f, 0.03f);
  EXPECT_NEAR(skeleton.FindBone("arm")->worldPosition().y, 0.5f, 0.03f);
  EXPECT_NEAR(skeleton.FindBone("arm")->worldPosition().x, 1.0f, 1e-4f);
}

TEST_F(SkeletonFixture, UnknownAnimationIsLoggedAndLeavesTheTrackAlone) {
  auto down = state.SetAnimation(0, "down", true);
  eng::log::Capture cap;
  auto bad = state.SetAnimation(0, "dance", true);
  // Callers get a usable entry even for an unknown name, so they can set fields on it without a
  // null check; it never becomes the current entry of the track.
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->animation, nullptr);
  bad->loop = false;  // harmless on the detached entry
  EXPECT_EQ(state.GetCurrent(0), down);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "no animation \"dance\""));
  EXPECT_TRUE(cap.Contains("test.skeleton.json"));
  state.AddAnimation(0, "dance", true, 0);
  // An unknown name adds nothing to the queue either.
  EXPECT_EQ(state.QueuedCount(0), 0u);
}

TEST_F(SkeletonFixture, HigherTracksOverrideOnlyTheirBones) {
  state.SetAnimation(0, "up", true)->mixDuration = 0;
  // Track 1 moves the arm's height while the rotation of 90 from track 0 shows through.
  state.SetAnimation(1, "wave", true);
  Run(0.25f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90, 1e-3f) << "wave keys no rotation";
  EXPECT_NEAR(skeleton.FindBone("arm")->position.y, 0.5f, 0.03f);
}

// ---- broken skeleton files ----

TEST(SkeletonData, BrokenFilesNameTheField) {
  struct Case { const char* json; const char* field; };
  const Case cases[] = {
      {R"({"bones": []})", "bones"},
      {R"({"bones": [{"name": "a", "parent": "b"}], "animations": {}})", "bones[0].parent"},
      {R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "z"}], "animations": {}})", "parts[0].bone"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"q": {}}}}})", "animations.x.bones.q"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[0, 1, 2]]}}}}})",
       "animations.x.bones.a.rotate"},
      {R"({"bones": [{"name": "a"}], "animations": {}, "mix": {"pairs": [{"from": "x", "to": "y", "duration": 1}]}})",
       "mix.pairs[0].from"},
  };
  for (const Case& c : cases) {
    eng::JsonDoc doc;
    std::string err;
    // Each text is valid JSON, so the failure must come from ParseSkeletonData, which returns null
    // and reports the file name followed by the path of the offending field.
    ASSERT_TRUE(doc.Parse(c.json, err)) << c.json;
    EXPECT_EQ(eng::ParseSkeletonData("bad", "bad.skeleton.json", doc.Root(), err), nullptr) << c.json;
    EXPECT_NE(err.find("bad.skeleton.json: " + std::string(c.field)), std::string::npos) << err;
  }
}

}  // namespace
