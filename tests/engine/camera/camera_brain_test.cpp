/*
 * Steps a small world built from scene text and reads the main camera afterwards, to check which
 * virtual camera drives it and how it gets there. Each test starts from a freshly loaded scene,
 * changes priorities, enabled states or the target directly, and then steps the world so that the
 * brain writes the result to the main camera. With A and B switched off, the follow camera F is
 * the one left, which is how the framing and confiner tests reach it. Blend checks depend on the
 * blend time of one second set in the scene.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_confiner.h"
#include "engine/camera/camera_framing.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

// Main camera with a brain (blend 1 s), two fixed virtual cameras A (x=0) and B (x=10, size 3),
// a follow camera F with framing and a confiner box 20 x 10 centred on the origin, and a target.
const char* kScene = R"({"objects": [
  {"name": "Main", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5},
                                               {"type": "CameraBrain", "blendTime": 1}]},
  {"name": "A", "position": [0, 0], "behaviours": [{"type": "VirtualCamera", "priority": 10}]},
  {"name": "B", "position": [10, 0], "behaviours": [{"type": "VirtualCamera", "priority": 10, "orthographicSize": 3}]},
  {"name": "Target", "position": [0, 0]},
  {"name": "Bounds", "behaviours": [{"type": "BoxCollider2D", "size": [20, 10], "isTrigger": true}]},
  {"name": "F", "behaviours": [{"type": "VirtualCamera", "priority": 5, "follow": "Target", "orthographicSize": 4},
                               {"type": "CameraFraming", "trackedObjectOffset": [0, 1, 0], "damping": [0, 0]},
                               {"type": "CameraConfiner2D", "boundingShape": "Bounds"}]}
]})";

class CameraBrainTest : public ::testing::Test {
 protected:
  eng::World world;
  // Plain pointers into objects the world owns, valid only as long as a test does not destroy
  // them.
  eng::Object *main = nullptr, *a = nullptr, *b = nullptr, *f = nullptr, *target = nullptr;
  eng::CameraBrain* brain = nullptr;

  void SetUp() override {
    // The aspect ratio decides how wide a view is: size 4 is a half height, and the half width is
    // 4 * 16 / 9, about 7.11. The confiner cases rely on it.
    eng::Camera::SetScreenSize(1600, 900);  // 16:9
    eng::LoadReport report;
    ASSERT_NE(world.LoadSceneFromText("T", kScene, eng::LoadSceneMode::Single, &report), nullptr);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    main = world.FindObject("Main");
    a = world.FindObject("A");
    b = world.FindObject("B");
    f = world.FindObject("F");
    target = world.FindObject("Target");
    brain = main->GetBehaviour<eng::CameraBrain>();
  }
  eng::VirtualCamera* V(eng::Object* o) { return o->GetBehaviour<eng::VirtualCamera>(); }
  float X() { return main->position().x; }
  float Size() { return main->GetBehaviour<eng::Camera>()->orthographicSize; }
};

TEST_F(CameraBrainTest, RendersThroughTheHighestPriorityAndLatestEnabled) {
  world.Step(0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), V(b)) << "equal priority: the later enabled wins";
  // The first camera is taken up without a blend: one step of 0.02 s already shows B's full
  // position, although the blend time is one second.
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_FLOAT_EQ(Size(), 3);
  EXPECT_FLOAT_EQ(main->position().z, -10) << "depth is kept";
  V(a)->priority = 11;
  // Two seconds outlast the blend, so the camera has settled on A.
  world.StepSeconds(2, 0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), V(a));
  EXPECT_NEAR(X(), 0, 1e-4f);
  EXPECT_FLOAT_EQ(Size(), 5);
}

TEST_F(CameraBrainTest, SwitchingTheEnabledCameraBlendsOverTheBlendTime) {
  // Switched off before the first step, so that A becomes the first camera and B can be blended to
  // later.
  b->SetActive(false);
  world.Step(0.02f);
  ASSERT_EQ(brain->ActiveVirtualCamera(), V(a));
  EXPECT_FLOAT_EQ(X(), 0);
  // Both changes fall between two steps, so the brain sees a single switch. The blend still starts
  // from A's pose although A is now disabled.
  V(a)->SetEnabled(false);
  b->SetActive(true);
  world.StepSeconds(0.5f, 0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), V(b));
  EXPECT_TRUE(brain->IsBlending());
  // Halfway through, only a wide middle range is asked for, which leaves the shape of the blend
  // curve open.
  EXPECT_GT(X(), 2);
  EXPECT_LT(X(), 8);
  EXPECT_GT(Size(), 3);
  EXPECT_LT(Size(), 5);
  // Together with the first half this makes 1.02 s, one step more than the blend time, so rounding
  // in the summed steps cannot leave the blend unfinished.
  world.StepSeconds(0.52f, 0.02f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_FLOAT_EQ(Size(), 3);
}

TEST_F(CameraBrainTest, CutStyleSwitchesAtOnce) {
  brain->blendStyle = eng::CameraBlendStyle::Cut;
  world.Step(0.02f);
  b->SetActive(false);
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(CameraBrainTest, FollowCameraFramesItsTargetInsideTheConfiner) {
  a->SetActive(false);
  b->SetActive(false);
  // View of size 4 at 16:9: 7.11 x 4 half extents inside a 10 x 5 half box.
  struct Case { eng::Vec2 target; eng::Vec2 expected; };
  // The offset is added first, then the view is held inside the box. For target (-30, -30) the
  // wanted point is (-30, -29); the limits are 10 - 7.11 = 2.89 across and 5 - 4 = 1 up and down,
  // which gives (-2.89, -1).
  const Case cases[] = {
      {{0, 0}, {0, 1}},                      // offset applied
      {{30, 0}, {10 - 4 * 16.f / 9.f, 1}},   // held at the right edge
      {{-30, -30}, {-(10 - 4 * 16.f / 9.f), -1}},
      {{2, 9}, {2, 1}},                      // top edge: 5 - 4
  };
  // The scene sets the damping to zero, so a single step reaches each result whatever position the
  // previous case left behind.
  for (const Case& c : cases) {
    target->SetPosition({c.target.x, c.target.y, 0});
    world.Step(0.02f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), V(f));
    EXPECT_NEAR(X(), c.expected.x, 1e-3f) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(main->position().y, c.expected.y, 1e-3f) << c.target.x << "," << c.target.y;
  }
}

TEST_F(CameraBrainTest, ViewLargerThanTheConfinerIsCentredOnIt) {
  a->SetActive(false);
  b->SetActive(false);
  // The half extents become 14.2 x 8 against a box of 10 x 5. No position keeps such a view inside
  // on either axis, so the target is ignored.
  V(f)->orthographicSize = 8;
  target->SetPosition({5, 3, 0});
  world.Step(0.02f);
  EXPECT_NEAR(X(), 0, 1e-4f);
  EXPECT_NEAR(main->position().y, 0, 1e-4f);
}

TEST_F(CameraBrainTest, DampingAndDeadZoneLetTheCameraLag) {
  a->SetActive(false);
  b->SetActive(false);
  auto* framing = f->GetBehaviour<eng::CameraFraming>();
  // With the confiner in force the camera would be held at x = 2.89 and could never reach the
  // target at 4.
  f->GetBehaviour<eng::CameraConfiner2D>()->boundingShape.Reset();
  // Settles on the target while the damping is still zero, so that the lag measured next starts
  // from x = 0.
  world.Step(0.02f);
  framing->damping = {0.5f, 0.5f};
  target->SetPosition({4, 0, 0});
  world.Step(0.02f);
  float x1 = X();
  EXPECT_GT(x1, 0);
  EXPECT_LT(x1, 1);
  world.StepSeconds(1.0f, 0.02f);
  EXPECT_NEAR(X(), 4, 0.05f);
  framing->damping = {0, 0};
  // The dead zone is a full width of 2, so it reaches 1 to each side. A target at 4.8 is within 1
  // of the camera at 4; one at 6 pulls the camera to 6 - 1 = 5.
  framing->deadZone = {2, 0};
  target->SetPosition({4.8f, 0, 0});
  world.Step(0.02f);
  EXPECT_NEAR(X(), 4, 0.05f) << "inside the dead zone the camera stays";
  target->SetPosition({6, 0, 0});
  world.Step(0.02f);
  EXPECT_NEAR(X(), 5, 1e-3f) << "only the part beyond the dead zone moves it";
}

TEST_F(CameraBrainTest, OverrideTakesOverAndBlendsBetweenItsCameras) {
  world.Step(0.02f);
  int id = brain->NewOverrideId();
  // The weight runs from the first camera to the second: 0.25 of the way from x = 0 to x = 10 is
  // 2.5. The override wins although B leads by priority.
  brain->SetOverride(id, V(a), V(b), 0.25f);
  world.Step(0.02f);
  EXPECT_NEAR(X(), 2.5f, 1e-3f);
  brain->ClearOverride(id);
  world.Step(0.02f);
  EXPECT_TRUE(brain->IsBlending()) << "back to the priority camera with the default blend";
}

// Cameras enlist themselves when enabled: the brain sees ones made, enabled, disabled and destroyed later.
TEST_F(CameraBrainTest, CamerasComingAndGoingAreSeenWithoutASearch) {
  world.Step(0.02f);
  ASSERT_EQ(brain->ActiveVirtualCamera(), V(b));
  eng::Object* late = world.CreateObject("Late");
  late->SetPosition({-7, 0});
  eng::VirtualCamera* lateCam = late->AddBehaviour<eng::VirtualCamera>();
  lateCam->priority = 20;
  // Asked without a step in between: enlisting, disabling and deactivating show in the answer at
  // once.
  EXPECT_EQ(brain->HighestPriorityCamera(), lateCam) << "made after the brain started";
  lateCam->SetEnabled(false);
  EXPECT_EQ(brain->HighestPriorityCamera(), V(b)) << "disabled";
  lateCam->SetEnabled(true);
  late->SetActive(false);
  EXPECT_EQ(brain->HighestPriorityCamera(), V(b)) << "its object deactivated";
  late->SetActive(true);
  EXPECT_EQ(brain->HighestPriorityCamera(), lateCam) << "active again";
  world.Destroy(late);
  // Destroy waits for the end of the frame, so here a step is needed before the camera is gone.
  world.Step(0.02f);
  EXPECT_EQ(brain->HighestPriorityCamera(), V(b)) << "destroyed";
  b->SetActive(false);
  EXPECT_EQ(brain->HighestPriorityCamera(), V(a));
}

TEST_F(CameraBrainTest, NoEnabledCameraLeavesTheMainCameraAlone) {
  a->SetActive(false);
  b->SetActive(false);
  f->SetActive(false);
  // A position that none of the virtual cameras would give, so a write by the brain would show.
  main->SetPosition({3, 4, -10});
  world.Step(0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_FLOAT_EQ(X(), 3);
}

}  // namespace
