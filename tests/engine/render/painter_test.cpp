/*
 * Checks the triangles a Painter batches for basic shapes, looking at vertices instead of rendered
 * pixels. Each test draws with a fresh painter and reads PendingVertices, where every three
 * vertices form one triangle; extents, summed areas and vertex colours then show whether the shape
 * is right. Many tests turn antialiasing off, because the soft edge changes both area and extent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/painter.h"
#include "engine/render/polygon_math.h"

namespace {

// Area covered by the batched triangles, counting only opaque-enough vertices' triangles.
float TriangleArea(const std::vector<eng::PaintVertex>& v, bool solidOnly) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    if (solidOnly && (v[i].a == 0 || v[i + 1].a == 0 || v[i + 2].a == 0)) continue;
    // Half the cross product of two sides. The absolute value makes winding irrelevant, and
    // overlapping triangles count twice, so a wrong triangulation shows up as too much area.
    a += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
  }
  return a;
}

TEST(Painter, RectangleGetsASoftOnePixelEdge) {
  eng::Painter p;
  p.FillRect({50, 50}, {20, 10}, eng::ShapeStyle(eng::Color{1, 0, 0, 1}));
  const auto& v = p.PendingVertices();
  ASSERT_FALSE(v.empty());
  float minX = 1e9f, maxX = -1e9f;
  int transparent = 0;
  for (auto& q : v) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    if (q.a == 0) ++transparent;
    else EXPECT_EQ(q.r, 255);
  }
  EXPECT_NEAR(minX, 39.5f, 1e-3f);  // half a pixel beyond the edge, fading out
  EXPECT_NEAR(maxX, 60.5f, 1e-3f);
  EXPECT_GT(transparent, 0);
  // The rectangle spans 40 to 60 and 45 to 55. Half a pixel comes off each side, leaving 19 by 9 =
  // 171, and triangles touching a transparent vertex are skipped as part of the fade.
  EXPECT_NEAR(TriangleArea(v, true), 19 * 9, 1e-2f);  // the solid core is half a pixel inside
}

TEST(Painter, WithoutAntialiasTheShapeIsExact) {
  eng::Painter p;
  eng::ShapeStyle s(eng::Color{0, 1, 0, 1});
  s.antialias = false;
  p.FillRect({0, 0}, {4, 6}, s);
  EXPECT_NEAR(TriangleArea(p.PendingVertices(), false), 24, 1e-3f);
  EXPECT_EQ(p.stats().triangles, 2);
}

TEST(Painter, ConcavePolygonCoversItsOwnArea) {
  // An L shape: a convex fan over it would overshoot.
  std::vector<eng::Vec2> l = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}};
  EXPECT_FALSE(eng::polymath::IsConvex(l));
  eng::Painter p;
  eng::ShapeStyle s(eng::Color{0, 0, 1, 1});
  s.antialias = false;
  p.Polygon(l, s);
  // The L covers 30 * 10 + 10 * 20 = 500. The signed area may be negative depending on point
  // order, hence the absolute value.
  EXPECT_NEAR(TriangleArea(p.PendingVertices(), false), std::fabs(eng::polymath::SignedArea(l)), 1e-2f);
}

TEST(Painter, TransformAndOpacityStacksApplyAndRestore) {
  eng::Painter p;
  // Scaling applies before the shift: the unit square's x of -0.5 and 0.5 become -5 and 5, then 95
  // and 105.
  p.PushTransform(eng::Affine2::Translate({100, 0}) * eng::Affine2::Scale({10, 10}));
  p.PushOpacity(0.5f);
  eng::ShapeStyle s(eng::Color{1, 1, 1, 1});
  s.antialias = false;
  p.FillRect({0, 0}, {1, 1}, s);
  for (auto& v : p.PendingVertices()) {
    EXPECT_NEAR(v.x, v.x < 100 ? 95 : 105, 1e-3f);
    // Full alpha at half opacity is 127.5, which rounds up to 128.
    EXPECT_EQ(v.a, 128);
  }
  p.PopOpacity();
  p.PopTransform();
  EXPECT_FLOAT_EQ(p.opacity(), 1);
  EXPECT_FLOAT_EQ(p.transform().e, 0);
}

TEST(Painter, GradientRunsFromTopColourToBottomColour) {
  eng::Painter p;
  auto s = eng::ShapeStyle::Gradient(eng::Color{1, 0, 0, 1}, eng::Color{0, 0, 1, 1});
  s.antialias = false;
  p.FillRect({0, 0}, {2, 2}, s);  // user space y up, identity transform
  for (auto& v : p.PendingVertices()) {
    if (v.y > 0) EXPECT_EQ(v.r, 255);
    else EXPECT_EQ(v.b, 255);
  }
}

TEST(Painter, LinesAreAsWideAsAsked) {
  eng::Painter p;
  p.Line({0, 0}, {100, 0}, 6, eng::Color{1, 1, 1, 1});
  float minY = 1e9f, maxY = -1e9f;
  for (auto& v : p.PendingVertices())
    if (v.a > 0) {
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
    }
  EXPECT_NEAR(maxY - minY, 5, 1e-3f);  // solid core, plus half a pixel of fade each side
}

TEST(Painter, EmptyOrDegenerateShapesDrawNothing) {
  eng::Painter p;
  // Two points enclose no area, the rectangle has zero width, and the line starts where it ends.
  p.Polygon({{0, 0}, {1, 1}}, eng::ShapeStyle());
  p.FillRect({0, 0}, {0, 5}, eng::ShapeStyle());
  p.Line({3, 3}, {3, 3}, 2, eng::Color{});
  EXPECT_TRUE(p.PendingVertices().empty());
}

}  // namespace
