/*
 * Checks that a camera's screen-to-world and world-to-screen conversions undo each other, land on
 * the expected centre and edges, and agree with the view transform used for painting. Each test
 * body runs once per CameraCase; SetUp sets the screen size, then places and turns one camera
 * object, and the body reads the same case back through GetParam.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

struct CameraCase {
  float size;
  int w, h;
  eng::Vec3 position;
  float rotation;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {
 protected:
  void SetUp() override {
    const CameraCase& c = GetParam();
    eng::Camera::SetScreenSize(c.w, c.h);
    obj_ = world_.CreateObject("Cam");
    obj_->SetPosition(c.position);
    obj_->SetRotation(c.rotation);
    cam_ = obj_->AddBehaviour<eng::Camera>();
    cam_->orthographicSize = c.size;
  }
  // The screen size is set through a static call, not on cam_, so it outlives this fixture's
  // world. Without the reset, a case such as 1080x2340 would leak into later tests.
  void TearDown() override { eng::Camera::SetScreenSize(1280, 720); }
  eng::World world_;
  eng::Object* obj_ = nullptr;
  eng::Camera* cam_ = nullptr;
};

TEST_P(CameraConversions, ScreenWorldRoundTrips) {
  const CameraCase& c = GetParam();
  for (eng::Vec2 s : {eng::Vec2{0, 0}, eng::Vec2{float(c.w), float(c.h)}, eng::Vec2{c.w * 0.25f, c.h * 0.8f}}) {
    eng::Vec2 back = cam_->WorldToScreenPoint(cam_->ScreenToWorldPoint(s));
    EXPECT_NEAR(back.x, s.x, 1e-2f);
    EXPECT_NEAR(back.y, s.y, 1e-2f);
  }
  for (eng::Vec3 w : {eng::Vec3{0, 0}, eng::Vec3{3.5f, -2}, eng::Vec3{-7, 4}}) {
    eng::Vec3 back = cam_->ScreenToWorldPoint(cam_->WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-3f);
    EXPECT_NEAR(back.y, w.y, 1e-3f);
  }
}

TEST_P(CameraConversions, CentreAndTopEdgeMatchTheView) {
  const CameraCase& c = GetParam();
  eng::Vec3 centre = cam_->ScreenToWorldPoint({c.w / 2.f, c.h / 2.f});
  EXPECT_NEAR(centre.x, c.position.x, 1e-3f);
  EXPECT_NEAR(centre.y, c.position.y, 1e-3f);
  // With a rotated camera the edge midpoints are no longer straight above or beside the centre, so
  // the simple sums below hold only at rotation 0.
  if (c.rotation == 0) {
    // The top edge of the screen is orthographicSize above the camera, and y points up.
    EXPECT_NEAR(cam_->ScreenToWorldPoint({c.w / 2.f, 0}).y, c.position.y + c.size, 1e-3f);
    // Half the view width is the size times the aspect ratio: size 5 at 1280x720 puts the left
    // edge 5 * 1280 / 720 = 8.89 units left of the camera.
    EXPECT_NEAR(cam_->ScreenToWorldPoint({0, c.h / 2.f}).x, c.position.x - c.size * c.w / c.h, 1e-3f);
  }
}

TEST_P(CameraConversions, PainterViewAgreesWithCamera) {
  const CameraCase& c = GetParam();
  eng::Affine2 view = eng::RenderSystem::ViewTransform(*cam_, c.w, c.h);
  for (eng::Vec3 w : {eng::Vec3{0, 0}, eng::Vec3{3.5f, -2}, eng::Vec3{-7, 4}}) {
    eng::Vec2 a = view.Apply(w.xy()), b = cam_->WorldToScreenPoint(w);
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraConversions,
                         ::testing::Values(CameraCase{5, 1280, 720, {0, 0}, 0}, CameraCase{5, 1920, 1080, {2, -3}, 0},
                                           CameraCase{3.2f, 800, 600, {-10, 4}, 0},
                                           CameraCase{8, 1080, 2340, {1, 1}, 0},
                                           CameraCase{5, 1280, 720, {4, 2}, 30}));

}  // namespace
