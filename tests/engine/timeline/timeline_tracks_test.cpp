/*
 * Plays one timeline with activation, transform, animation and camera tracks against a small
 * scene. RunTo advances the world in 0.05 s frames until the director reaches a time, and the
 * tests then read the driven object, animator or camera brain. Times on either side of a clip's
 * edge show the switch, and Stop shows what is put back.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "timeline_fixture.h"

namespace {

// CamA's clip ends at 1.0 and CamB's starts at 0.6, giving a 0.4 s overlap. Cams has no binding,
// so a test can set it at run time.
const char* kTracks = R"({"tracks": [
  {"name": "Flag", "type": "activation", "binding": "Flag", "clips": [{"start": 0.5, "end": 1.0}]},
  {"name": "Ghost", "type": "activation", "binding": "Ghost", "postPlayback": "active", "clips": [{"start": 0, "end": 0.2}]},
  {"name": "Path", "type": "transform", "binding": "Mover", "ease": "linear",
   "keys": [{"time": 0, "position": [0, 0], "rotation": 0}, {"time": 2, "position": [4, 2], "rotation": 90}]},
  {"name": "Anim", "type": "animation", "binding": "Mover", "clips": [{"start": 1.0, "state": "Wave"}]},
  {"name": "Cams", "type": "camera", "clips": [{"start": 0, "end": 1.0, "camera": "CamA"}, {"start": 0.6, "end": 2, "camera": "CamB"}]}
]})";

// The leading comma is needed because Load appends this text to the objects array after Receivers.
// Game has priority 50 against 1 for the other two cameras, so it wins whenever the timeline does
// not drive the brain.
const char* kObjects = R"(,
  {"name": "Flag", "active": false}, {"name": "Ghost"},
  {"name": "Mover", "behaviours": [{"type": "Animator", "controller": "mover"}]},
  {"name": "Main", "behaviours": [{"type": "Camera"}, {"type": "CameraBrain", "blendTime": 0}]},
  {"name": "CamA", "position": [0, 0], "behaviours": [{"type": "VirtualCamera", "priority": 1}]},
  {"name": "CamB", "position": [10, 0], "behaviours": [{"type": "VirtualCamera", "priority": 1}]},
  {"name": "Game", "position": [-5, 0], "behaviours": [{"type": "VirtualCamera", "priority": 50}]})";

class TimelineTracks : public TimelineFixture {
 protected:
  eng::TimelineDirector* d = nullptr;
  void SetUp() override {
    world.content().PutDocument(world.content().PathOf("animation/mover.controller.json"),
                                R"({"states": [{"name": "Rest", "length": 1}, {"name": "Wave", "length": 1}]})");
    PutTimeline("tracks", kTracks);
    d = Load("tracks", kObjects);
  }
  eng::Object* O(const char* name) { return world.FindObject(name); }
  // The 1e-4 margin keeps rounding in the summed steps from adding an extra frame, and the
  // IsPlaying check ends the loop if playback stops before t is reached.
  void RunTo(float t) {
    while (d->time() + 1e-4f < t && d->IsPlaying()) world.Step(0.05f);
  }
};

TEST_F(TimelineTracks, ActivationTrackShowsItsObjectDuringItsClip) {
  d->Play();
  RunTo(0.4f);
  EXPECT_FALSE(O("Flag")->activeSelf());
  RunTo(0.6f);
  EXPECT_TRUE(O("Flag")->activeSelf());
  RunTo(1.1f);
  EXPECT_FALSE(O("Flag")->activeSelf());
  EXPECT_FALSE(O("Ghost")->activeSelf());
  d->Stop();
  EXPECT_FALSE(O("Flag")->activeSelf()) << "reverted to hidden";
  EXPECT_TRUE(O("Ghost")->activeSelf()) << "post-playback active";
}

TEST_F(TimelineTracks, StopRevertsAnObjectShownMidClip) {
  d->Play();
  RunTo(0.7f);
  ASSERT_TRUE(O("Flag")->activeSelf());
  d->Stop();
  EXPECT_FALSE(O("Flag")->activeSelf());
}

TEST_F(TimelineTracks, TransformTrackMovesBetweenKeys) {
  d->Play();
  RunTo(1.0f);
  // At 1 s of 2 s the linear path is half done: (4, 2) gives (2, 1), and 90 degrees gives 45.
  EXPECT_NEAR(O("Mover")->localPosition().x, 2, 1e-3f);
  EXPECT_NEAR(O("Mover")->localPosition().y, 1, 1e-3f);
  EXPECT_NEAR(O("Mover")->localRotation(), 45, 1e-2f);
}

TEST_F(TimelineTracks, AnimationTrackPlaysTheStateAtItsTime) {
  auto* animator = O("Mover")->GetBehaviour<eng::Animator>();
  d->Play();
  RunTo(0.95f);
  EXPECT_EQ(animator->GetCurrentStateName(), "Rest");
  RunTo(1.05f);
  EXPECT_EQ(animator->GetCurrentStateName(), "Wave");
}

TEST_F(TimelineTracks, CameraTrackDrivesTheBoundBrainAndBlendsOverlaps) {
  EXPECT_EQ(d->outputTracks().size(), 5u);
  auto* brain = O("Main")->GetBehaviour<eng::CameraBrain>();
  d->Play();
  world.Step(0.05f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), O("Game")->GetBehaviour<eng::VirtualCamera>()) << "unbound track does nothing";
  for (auto& t : d->outputTracks())
    if (t.type == eng::TimelineTrackType::Camera) d->SetGenericBinding(t.name, brain);
  EXPECT_EQ(d->GetGenericBinding("Cams"), O("Main"));
  world.Step(0.05f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), O("CamA")->GetBehaviour<eng::VirtualCamera>());
  EXPECT_NEAR(O("Main")->position().x, 0, 1e-3f);
  RunTo(0.8f);
  // 0.8 is the middle of the overlap between x 0 and x 10. The wide bounds prove a blend without
  // fixing its curve.
  float mid = O("Main")->position().x;
  EXPECT_GT(mid, 2);
  EXPECT_LT(mid, 8);
  RunTo(1.2f);
  EXPECT_NEAR(O("Main")->position().x, 10, 1e-3f);
  d->Stop();
  world.Step(0.05f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), O("Game")->GetBehaviour<eng::VirtualCamera>()) << "released after Stop";
}

TEST_F(TimelineTracks, BindingsOnTheDirectorReplaceScenePathsAfterRebuild) {
  d->SetGenericBinding("Flag", O("Receivers"));
  d->RebuildGraph();
  d->Play();
  RunTo(0.3f);
  // Receivers starts active, so being hidden before the clip at 0.5 shows that the track now
  // drives it instead of Flag.
  EXPECT_FALSE(O("Receivers")->activeSelf());
  RunTo(0.6f);
  EXPECT_TRUE(O("Receivers")->activeSelf());
  EXPECT_FALSE(O("Flag")->activeSelf());
}

}  // namespace
