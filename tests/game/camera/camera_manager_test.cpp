// Camera swaps and pans by trigger areas, and zoom areas, on small scenes of their own: a kinematic
// "Hero" body is sent through the areas by the physics, as the hero walks through them.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera_confiner.h"
#include "engine/camera/camera_framing.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_reference.h"
#include "game/camera/camera_trigger.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/camera/camera_zoom_trigger.h"
#include "support/world_harness.h"

namespace {

using beehive::CameraManager;

// Two cameras (left enabled, right disabled), their references and confiners, a swap area at x = 5
// (1 wide, 4 high), a pan area at x = 20 and a hero body far to the left.
std::string CameraScene(const std::string& swapExtra = "", const std::string& panExtra = "") {
  // Both extras are pasted inside the customInspectorObjects braces behind an existing entry, so a
  // non-empty one must begin with a comma; the empty default leaves the JSON valid. Only CamL
  // starts enabled, and its offset (1, 2, 0) is the starting point that the pan tests calculate
  // from.
  return R"({"objects": [
    {"name": "BoundsL", "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [10, 10]}]},
    {"name": "BoundsR", "position": [10, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [10, 10]}]},
    {"name": "CamL", "behaviours": [{"type": "VirtualCamera"},
        {"type": "CameraFraming", "trackedObjectOffset": [1, 2, 0]}, {"type": "CameraConfiner2D"},
        {"type": "CameraReference", "cameraID": 1, "confiner": "BoundsL"}]},
    {"name": "CamR", "behaviours": [{"type": "VirtualCamera", "enabled": false},
        {"type": "CameraFraming", "trackedObjectOffset": [0, 0, 0]}, {"type": "CameraConfiner2D"},
        {"type": "CameraReference", "cameraID": 2, "confiner": "BoundsR"}]},
    {"name": "CameraManager", "behaviours": [{"type": "CameraManager", "cameras": [
        {"cameraID": 1, "virtualCamera": "CamL"}, {"cameraID": 2, "virtualCamera": "CamR"}]}]},
    {"name": "Swap", "position": [5, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 4]},
        {"type": "CameraTrigger", "customInspectorObjects": {"swapCameras": true,
         "cameraReferenceLeft": "CamL", "cameraReferenceRight": "CamR")" + swapExtra + R"(}}]},
    {"name": "Pan", "position": [20, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [2, 4]},
        {"type": "CameraTrigger", "customInspectorObjects": {"panCameraOnContact": true)" + panExtra + R"(}}]},
    {"name": "Hero", "tag": "Hero", "position": [0, 0], "behaviours": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";
}

// Holds the loaded scene and plain pointers into it. Build fills them, so it has to run before
// Walk, Offset or any use of the cameras, and they are valid only as long as their objects live.
class Cameras : public ::testing::Test {
 protected:
  // One frame runs before the manager is fetched, so its start-up has taken place and the active
  // camera is chosen. The ASSERT ends Build only; the calling test would go on.
  void Build(const std::string& scene) {
    harness.LoadText("T", scene);
    harness.Frames(1);
    manager = CameraManager::instance();
    ASSERT_NE(manager, nullptr);
    left = harness.Get<eng::VirtualCamera>("CamL");
    right = harness.Get<eng::VirtualCamera>("CamR");
    hero = harness.Find("Hero");
  }
  // Puts the hero at `from` and lets the physics carry it to `to` at 6 units a second.
  void Walk(eng::Vec2 from, eng::Vec2 to) {
    // The body is stopped and given two frames at `from`, so a contact caused by the teleport is
    // dealt with before the walk. The walk lasts length / 6 seconds: (2, 0) to (8, 0) is 6 units,
    // hence one second. The last two frames let the final enter or exit arrive. `from` and `to`
    // must differ, or there is no direction to walk in.
    auto* rb = hero->GetBehaviour<eng::Rigidbody2D>();
    rb->SetPosition(from);
    rb->SetVelocity({0, 0});
    harness.Frames(2);
    eng::Vec2 d = to - from;
    rb->SetVelocity(d.Normalized() * 6.0f);
    harness.Seconds(d.Length() / 6.0f);
    rb->SetVelocity({0, 0});
    harness.Frames(2);
  }
  eng::Collider2D* Confiner(eng::VirtualCamera* cam) { return cam->confiner()->boundingShape.get(); }
  eng::Collider2D* Bounds(const char* name) { return harness.Get<eng::Collider2D>(name); }
  // Reads through the manager, so it follows whichever camera is active and cannot be used once
  // the manager is destroyed.
  eng::Vec3 Offset() const { return manager->activeCameraFraming->trackedObjectOffset; }

  beehive_test::TestWorld harness{beehive_test::kPhysics};
  CameraManager* manager = nullptr;
  eng::VirtualCamera* left = nullptr;
  eng::VirtualCamera* right = nullptr;
  eng::Object* hero = nullptr;
};

// CamL is the one camera enabled in the scene, so the manager must pick it by itself. The stored
// starting offset keeps just x and y of (1, 2, 0).
TEST_F(Cameras, TheManagerStartsOnTheEnabledCameraAndItsOffset) {
  Build(CameraScene());
  EXPECT_EQ(manager->activeCamera.get(), left);
  EXPECT_EQ(manager->activeCameraFraming.get(), left->framing());
  EXPECT_EQ(manager->startingTrackedObjectOffset, (eng::Vec2{1, 2}));
}

// Each walk starts where the last one ended; the hero's exits decide the camera.
TEST_F(Cameras, LeavingASwapAreaTowardASideSwitchesToThatSidesCameraOnlyOnce) {
  Build(CameraScene());
  struct Step {
    const char* what;
    eng::Vec2 from, to;
    bool rightActive;
  };
  // The swap area covers x 4.5 to 5.5. A walk to x = 5 ends inside it and must change nothing; the
  // following "(out)" row makes the exit. Leaving on the side whose camera is already active has
  // to leave both cameras as they are, which is why each side is left twice.
  const Step steps[] = {
      {"out to the right while the left camera is active", {2, 0}, {8, 0}, true},
      {"in and out to the right again", {8, 0}, {5, 0}, true},
      {"(out)", {5, 0}, {8, 0}, true},
      {"back out to the left", {8, 0}, {2, 0}, false},
      {"in and back out to the left while the left one is active", {2, 0}, {5, 0}, false},
      {"(out)", {5, 0}, {2, 0}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Walk(s.from, s.to);
    EXPECT_EQ(manager->activeCamera.get(), s.rightActive ? right : left);
    // Enabled states are checked as well as the manager's own record, since exactly one of the two
    // cameras may be enabled after each step.
    EXPECT_EQ(right->enabled(), s.rightActive);
    EXPECT_EQ(left->enabled(), !s.rightActive);
    EXPECT_EQ(manager->activeCameraFraming.get(), (s.rightActive ? right : left)->framing());
  }
  // The scene sets no shape on the CameraConfiner2D behaviours themselves; the bounds are named in
  // the CameraReference behaviours, and the swaps carry them over.
  EXPECT_EQ(Confiner(right), Bounds("BoundsR")) << "the right reference's confiner came with the swap";
  EXPECT_EQ(Confiner(left), Bounds("BoundsL"));
}

TEST_F(Cameras, WithAVerticalCheckLeavingUpwardCountsAsTheRightSide) {
  Build(CameraScene(R"(, "verticalCheck": true)"));
  // The area reaches from y = -2 to y = 2, so 8 units of walking from -4 to 4 cross it completely
  // and end above it.
  Walk({5, -4}, {5, 4});
  EXPECT_EQ(manager->activeCamera.get(), right);
  Walk({5, 4}, {5, -4});
  EXPECT_EQ(manager->activeCamera.get(), left);
  // This walk would switch to the right camera without verticalCheck. Here the exit has no
  // vertical part, so the left camera chosen by the downward walk stays.
  Walk({2, 0}, {8, 0});
  EXPECT_EQ(manager->activeCamera.get(), left) << "a sideways exit has y = 0: only up or down counts";
}

TEST_F(Cameras, ReferencesToCamerasTheManagerDoesNotKnowSwitchNothing) {
  Build(CameraScene());
  // The manager lists ids 1 and 2 only. With 9 on the right reference, the walk that normally
  // switches finds no camera to switch to, and the left one must not be turned off either.
  harness.Get<beehive::CameraReference>("CamR")->cameraID = 9;
  Walk({2, 0}, {8, 0});
  EXPECT_EQ(manager->activeCamera.get(), left);
  EXPECT_TRUE(left->enabled());
  EXPECT_FALSE(right->enabled());
}

TEST_F(Cameras, APanAreaMovesTheOffsetAwayOverItsTimeAndBackOnLeaving) {
  Build(CameraScene("", R"(, "panDirection": "Up", "panDistance": 3, "panTime": 0.35)"));
  auto* rb = hero->GetBehaviour<eng::Rigidbody2D>();
  // The pan area covers x 19 to 21 and the hero is 0.5 wide, so contact begins near x = 18.75.
  // Starting at 17 keeps the hero clear of it until the velocity is set.
  rb->SetPosition({17, 0});
  harness.Frames(2);
  rb->SetVelocity({6, 0});
  // Stops the hero just inside the area instead of letting it cross, so that the pan away can
  // finish before the exit starts the pan back.
  ASSERT_TRUE(harness.StepUntil([&] { return hero->position().x > 19.2f; }, 2));
  rb->SetVelocity({0, 0});
  harness.Frames(3);
  // The offset has to be strictly between 2 and 5 here: a pan that jumped straight to its target
  // would fail the second check.
  EXPECT_GT(Offset().y, 2.0f);
  EXPECT_LT(Offset().y, 5.0f) << "still on its way";
  // A whole panTime on top of what has already passed, so the pan is over and the value can be
  // compared exactly: 2 + 3 = 5.
  harness.Seconds(0.35f);
  EXPECT_EQ(Offset(), (eng::Vec3{1, 5, 0})) << "3 up from the level's starting offset, exactly";
  rb->SetVelocity({6, 0});
  // 0.6 s at 6 units a second is 3.6 units, which takes the hero from a little over 19.2 past the
  // right edge at 21. The 0.5 s afterwards is longer than the 0.35 s the way back needs.
  harness.Seconds(0.6f);
  rb->SetVelocity({0, 0});
  harness.Seconds(0.5f);
  EXPECT_EQ(Offset(), (eng::Vec3{1, 2, 0})) << "back where the level started";
}

TEST_F(Cameras, PansByDirectionAndAZeroTimePanDoesNothing) {
  Build(CameraScene());
  struct Case {
    beehive::PanDirection dir;
    float time;
    eng::Vec3 expected;
  };
  // Each expected value is (1, 2) moved by 3 along one axis: down gives 2 - 3 = -1, left 1 - 3 =
  // -2 and right 1 + 3 = 4. The pan with time 0 must leave (1, 2) alone.
  const Case cases[] = {{beehive::PanDirection::Down, 0.2f, {1, -1, 0}},
                        {beehive::PanDirection::Left, 0.2f, {-2, 2, 0}},
                        {beehive::PanDirection::Right, 0.2f, {4, 2, 0}},
                        {beehive::PanDirection::Up, 0.0f, {1, 2, 0}}};
  for (const Case& c : cases) {
    // Reset for every case, so the zero-time pan is measured from the starting offset and not from
    // where the pan to the right ended.
    manager->activeCameraFraming->trackedObjectOffset = {1, 2, 0};
    manager->PanCameraOnContact(3, c.time, c.dir, false);
    // Twice the 0.2 s of the timed pans, so they have arrived before the exact comparison.
    harness.Seconds(0.4f);
    EXPECT_EQ(Offset(), c.expected) << eng::EnumName(c.dir) << " over " << c.time;
  }
}

TEST_F(Cameras, TriggersWithoutAManagerDoNothing) {
  Build(CameraScene("", R"(, "panDirection": "Up")"));
  harness->Destroy(&manager->object());
  // The frame completes the destruction. From here on `manager` points to a dead object and must
  // not be used.
  harness.Frames(1);
  ASSERT_EQ(CameraManager::instance(), nullptr);
  // Both kinds of area are crossed completely, so the enter and exit paths of the swap and of the
  // pan all run without a manager.
  Walk({2, 0}, {8, 0});
  Walk({17, 0}, {23, 0});
  EXPECT_TRUE(left->enabled());
  EXPECT_FALSE(right->enabled());
  // Read from the left camera directly, because Offset() goes through the manager that is gone.
  EXPECT_EQ(left->framing()->trackedObjectOffset, (eng::Vec3{1, 2, 0}));
}

// Two zoom places (ids 1 and 2), each with a zoomed-in and a zoomed-out camera object, and a zoom
// area with id 1; the second controller has its own area at x = 30.
class Zoom : public ::testing::Test {
 protected:
  // Each place starts zoomed out: its Out object is active and its In object is not. Zoom1 has no
  // collider, so in this scene it is switched through Area1, which shares its id 1; Zoom2 has an
  // area of its own and reacts to bodies entering it. Area1 covers x 3 to 7 and the area of Zoom2
  // x 29 to 31, so a body is never in both.
  void SetUp() override {
    harness.LoadText("Z", R"({"objects": [
      {"name": "In1", "active": false}, {"name": "Out1"}, {"name": "In2", "active": false}, {"name": "Out2"},
      {"name": "Zoom1", "behaviours": [{"type": "CameraZoomController", "zoomInCam": "In1", "zoomOutCam": "Out1", "id": 1}]},
      {"name": "Zoom2", "position": [30, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]},
          {"type": "CameraZoomController", "zoomInCam": "In2", "zoomOutCam": "Out2", "id": 2}]},
      {"name": "Area1", "position": [5, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 4]},
          {"type": "CameraZoomTrigger", "id": 1}]},
      {"name": "Hero", "tag": "Hero", "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
          {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
      {"name": "Pebble", "position": [-5, 0], "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
          {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})");
    harness.Frames(1);
  }
  // Teleports and gives the physics three frames to report the enter or exit.
  void Place(const char* body, eng::Vec2 p) {
    harness.Get<eng::Rigidbody2D>(body)->SetPosition(p);
    harness.Frames(3);
  }
  bool Active(const char* name) { return harness.Find(name)->activeSelf(); }
  beehive_test::TestWorld harness{beehive_test::kPhysics};
};

TEST_F(Zoom, AnAreaZoomsInItsOwnControllerOnlyAndAnyBodyLeavingZoomsOut) {
  Place("Hero", {5, 0});
  EXPECT_TRUE(Active("In1"));
  EXPECT_FALSE(Active("Out1"));
  EXPECT_FALSE(Active("In2")) << "another id stays as it was";
  EXPECT_TRUE(Active("Out2"));

  // The hero stays at (5, 0) all the while. The pebble's entry changes nothing, but its exit zooms
  // out with the hero still inside, so the area neither counts the bodies nor checks their tags on
  // leaving.
  Place("Pebble", {5, 1});
  ASSERT_TRUE(Active("In1"));
  Place("Pebble", {-5, 0});
  EXPECT_FALSE(Active("In1")) << "the area does not look at who leaves";
  EXPECT_TRUE(Active("Out1"));
  // The hero's own exit then finds the place already zoomed out and must leave it so.
  Place("Hero", {0, 0});
  EXPECT_TRUE(Active("Out1"));
}

TEST_F(Zoom, BodiesTaggedZoomInOrZoomOutSwitchTheControllerTheyEnter) {
  // The tag is set while the pebble is outside, so the next entry is the first one made with it.
  harness.Find("Pebble")->tag = "ZoomIn";
  Place("Pebble", {30, 0});
  EXPECT_TRUE(Active("In2"));
  EXPECT_FALSE(Active("Out2"));
  // Zoom2 answers entries only. Going back from here to zoomed out therefore takes an entry with
  // the other tag, as the next lines do.
  Place("Pebble", {-5, 0});
  EXPECT_TRUE(Active("In2")) << "leaving the controller's own area changes nothing";
  harness.Find("Pebble")->tag = "ZoomOut";
  Place("Pebble", {30, 0});
  EXPECT_FALSE(Active("In2"));
  EXPECT_TRUE(Active("Out2"));
  Place("Pebble", {-5, 0});
  harness.Find("Hero")->tag = "Hero";
  // Zoom2 is zoomed out at this point, so the check would notice if the hero's tag had zoomed it
  // in.
  Place("Hero", {30, 0});
  EXPECT_TRUE(Active("Out2")) << "other tags do nothing";
  // The hero was placed straight at x = 30 without entering Area1, so the first place is untouched
  // too.
  EXPECT_FALSE(Active("In1"));
}

}  // namespace
