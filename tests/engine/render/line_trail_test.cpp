/*
 * Checks the geometry that lines and trails compute, without drawing. Line tests set points and
 * read back world points or stripe spans; the trail test moves an object while stepping the world,
 * since trail points are gathered over time.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"

namespace {

TEST(LineRenderer, LocalPointsFollowTheObject) {
  eng::World w;
  eng::Object* o = w.CreateObject("Rope");
  o->SetPosition({10, 0});
  auto* line = o->AddBehaviour<eng::LineRenderer>();
  line->SetPositions({{0, 0}, {1, 2}});
  EXPECT_EQ(line->WorldPoints()[1], (eng::Vec2{1, 2}));
  line->useWorldSpace = false;
  // Points count as world positions until useWorldSpace is turned off; then the object's x of 10
  // is added, 10 + 1 = 11.
  EXPECT_EQ(line->WorldPoints()[1], (eng::Vec2{11, 2}));
  line->loop = true;
  line->SetPositionCount(3);
  line->SetPosition(2, {2, 0});
  // Closing the loop adds one point to the three that were set.
  EXPECT_EQ(line->WorldPoints().size(), 4u);
}

TEST(LineRenderer, OffsetScrollsTheStripes) {
  eng::World w;
  auto* line = w.CreateObject("Belt")->AddBehaviour<eng::LineRenderer>();
  line->stripeLength = 1;
  // Stripes and gaps are each 1 long, so on a length of 5 stripes start at 0, 2 and 4.
  auto spans = line->StripeSpans(5);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_FLOAT_EQ(spans[0].first, 0);
  EXPECT_FLOAT_EQ(spans[1].first, 2);
  line->SetFloat("_Offset", 0.25f);  // a quarter of a period (2 units)
  spans = line->StripeSpans(5);
  ASSERT_GE(spans.size(), 3u);
  EXPECT_FLOAT_EQ(spans[0].first, 0.5f);
  EXPECT_FLOAT_EQ(spans[0].second, 1.5f);
  line->SetFloat("_Offset", 1.25f);  // whole periods make no difference
  EXPECT_FLOAT_EQ(line->StripeSpans(5)[0].first, 0.5f);
  EXPECT_FLOAT_EQ(line->GetFloat("_Offset"), 1.25f);
  EXPECT_FLOAT_EQ(line->GetFloat("_Missing", 7), 7);
}

TEST(TrailRenderer, KeepsOnlyTheLastSeconds) {
  eng::World w;
  eng::Object* o = w.CreateObject("Bee");
  auto* trail = o->AddBehaviour<eng::TrailRenderer>();
  trail->time = 0.5f;
  for (int i = 0; i < 20; ++i) {
    o->SetPosition({i * 1.f, 0});
    w.Step(0.1f);
  }
  ASSERT_FALSE(trail->points().empty());
  // Half a second at 0.1 s per step covers five intervals, hence at most six points, from x = 14
  // to 19.
  EXPECT_LE(trail->points().size(), 6u);
  EXPECT_EQ(trail->points().back().position, (eng::Vec2{19, 0}));
  EXPECT_GE(trail->points().front().position.x, 14);
  // Standing still adds no points.
  std::size_t n = trail->points().size();
  w.Step(0.01f);
  EXPECT_LE(trail->points().size(), n);
}

}  // namespace
