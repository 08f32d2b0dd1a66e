/*
 * Checks the two calculations behind the layout, the canvas scale for a game area and the
 * rectangle of an element in its parent, against tables of worked cases. Both run on bare objects,
 * with no world or scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

struct ScaleCase {
  int w, h;
  float match;
  float expected;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheGameArea) {
  const ScaleCase& c = GetParam();
  eng::Canvas canvas;
  canvas.matchWidthOrHeight = c.match;
  EXPECT_NEAR(canvas.ScaleFactor(c.w, c.h), c.expected, 1e-4f);
  eng::UiRect r = canvas.Rect(c.w, c.h);
  // The canvas rectangle is in canvas units, so multiplying by the scale must give the pixel size
  // back.
  EXPECT_NEAR(r.size().x * c.expected, c.w, 1e-2f);
  EXPECT_NEAR(r.size().y * c.expected, c.h, 1e-2f);
}

// For 3840x1080, matching width gives 3840 / 1920 = 2 and matching height gives 1. Halfway is
// sqrt(2 * 1), a geometric mean, not 1.5.
INSTANTIATE_TEST_SUITE_P(Areas, CanvasScale,
                         ::testing::Values(ScaleCase{1920, 1080, 0.5f, 1}, ScaleCase{1280, 720, 0.5f, 2.f / 3},
                                           ScaleCase{3840, 1080, 0, 2}, ScaleCase{3840, 1080, 1, 1},
                                           ScaleCase{3840, 1080, 0.5f, std::sqrt(2.f)}));

struct RectCase {
  eng::Vec2 anchorMin, anchorMax, pivot, size, pos;
  eng::Vec2 min, max;  // in a 0..1000 x 0..500 parent
};

class RectLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayout, PlacesTheElementInItsParent) {
  const RectCase& c = GetParam();
  eng::RectTransform rt;
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  // The size is added to the span between the anchors: equal anchors make it the full size, while
  // the stretched case gets 1000 - 20 = 980 wide.
  rt.sizeDelta = c.size;
  rt.anchoredPosition = c.pos;
  eng::UiRect r = rt.RectIn({{0, 0}, {1000, 500}});
  EXPECT_NEAR(r.min.x, c.min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, c.min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, c.max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, c.max.y, 1e-3f);
}

// In the strip case the anchors sit at y = 250, the position lifts the centre to 350, and half of
// 80 either side gives 310 to 390.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        RectCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 225}, {550, 275}},    // centred
        RectCase{{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {10, 440}, {110, 490}},                  // top-left
        RectCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {990, 490}},                // stretched
        RectCase{{1, 0}, {1, 0}, {1, 0}, {200, 100}, {0, 0}, {800, 0}, {1000, 100}},                     // bottom-right
        RectCase{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 80}, {0, 100}, {0, 310}, {1000, 390}}));        // strip

}  // namespace
