/*
 * Checks the geometry of nine-slice and tile layouts, which cut a sprite box into pieces with a
 * size, centre and UV rectangle. Parameterized cases supply the box and the expected piece count,
 * and both suites compare the summed piece area with the box area. Positions are measured from the
 * centre of the box with y pointing up, while v = 0 is the top of the image.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_layout.h"

namespace {

using eng::SpritePiece;
namespace sl = eng::spritelayout;

float Area(const std::vector<SpritePiece>& ps) {
  float a = 0;
  for (auto& p : ps) a += p.size.x * p.size.y;
  return a;
}

struct SliceCase {
  eng::Vec2 size;
  // The first two values are the side borders and the last two the top and bottom: {4, 4, 2, 2}
  // gives a corner 4/10 = 0.4 wide and 2/10 = 0.2 high.
  eng::SliceBorder border;  // pixels of a 12x12 image at 10 px per unit
  float cornerW, cornerH;   // expected size of the top-left piece
  std::size_t pieces;
};

class NineSlice : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NineSlice, CornersKeepTheirSizeAndPiecesCoverTheBox) {
  const SliceCase& c = GetParam();
  auto ps = sl::NineSlice(c.size, 12, 12, c.border, 10);
  ASSERT_EQ(ps.size(), c.pieces);
  EXPECT_NEAR(Area(ps), c.size.x * c.size.y, 1e-4f);
  const SpritePiece& tl = ps.front();
  EXPECT_NEAR(tl.size.x, c.cornerW, 1e-4f);
  EXPECT_NEAR(tl.size.y, c.cornerH, 1e-4f);
  EXPECT_NEAR(tl.center.x - tl.size.x / 2, -c.size.x / 2, 1e-4f);  // sits on the left edge
  EXPECT_NEAR(tl.center.y + tl.size.y / 2, c.size.y / 2, 1e-4f);   // and on the top edge
  EXPECT_NEAR(tl.uv.u0, 0, 1e-6f);
  EXPECT_NEAR(tl.uv.v0, 0, 1e-6f);
}

// In the third case the side borders need 0.8 units but the box has 0.4, so both halve to 0.2. The
// empty middle column is dropped, leaving 2 columns by 3 rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, NineSlice,
    ::testing::Values(SliceCase{{3, 2}, {4, 4, 4, 4}, 0.4f, 0.4f, 9},   // plain stretch
                      SliceCase{{1, 5}, {4, 4, 2, 2}, 0.4f, 0.2f, 9},   // tall column
                      SliceCase{{0.4f, 2}, {4, 4, 4, 4}, 0.2f, 0.4f, 6},  // borders wider than the box shrink, no middle
                      SliceCase{{2, 2}, {0, 0, 4, 4}, 2.f, 0.4f, 3}));  // no side borders: one column

TEST(NineSliceUv, MiddlePieceShowsTheImageCentre) {
  auto ps = sl::NineSlice({3, 3}, 12, 12, {4, 4, 4, 4}, 10);
  ASSERT_EQ(ps.size(), 9u);
  // Index 4 is the centre of a full 3 by 3 grid, whether it is listed by rows or by columns.
  const SpritePiece& mid = ps[4];
  EXPECT_NEAR(mid.uv.u0, 4.f / 12, 1e-5f);
  EXPECT_NEAR(mid.uv.u1, 8.f / 12, 1e-5f);
  EXPECT_NEAR(mid.size.x, 3 - 0.8f, 1e-5f);
  EXPECT_NEAR(mid.center.x, 0, 1e-5f);
}

struct TileCase {
  eng::Vec2 size, tile, offset;
  std::size_t pieces;
  float firstW;  // width of the bottom-left piece
};

class Tiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(Tiles, CoverTheBoxExactly) {
  const TileCase& c = GetParam();
  auto ps = sl::Tile(c.size, c.tile, c.offset);
  ASSERT_EQ(ps.size(), c.pieces);
  EXPECT_NEAR(Area(ps), c.size.x * c.size.y, 1e-3f);
  EXPECT_NEAR(ps.front().size.x, c.firstW, 1e-4f);
  for (auto& p : ps) {
    EXPECT_GE(p.center.x - p.size.x / 2, -c.size.x / 2 - 1e-4f);
    EXPECT_LE(p.center.x + p.size.x / 2, c.size.x / 2 + 1e-4f);
    // A clipped tile shows a proportionally smaller part of the image instead of squeezing the
    // whole of it in.
    EXPECT_NEAR(p.uv.u1 - p.uv.u0, p.size.x / c.tile.x, 1e-4f);
  }
}

// Width 2.5 needs columns of 1, 1 and 0.5, times 2 rows. An offset of 0.25 splits width 3 into
// 0.25 + 1 + 1 + 0.75, hence 4 pieces.
INSTANTIATE_TEST_SUITE_P(Cases, Tiles,
                         ::testing::Values(TileCase{{3, 1}, {1, 1}, {0, 0}, 3, 1},
                                           TileCase{{2.5f, 2}, {1, 1}, {0, 0}, 6, 1},   // clipped last column
                                           TileCase{{3, 1}, {1, 1}, {0.25f, 0}, 4, 0.25f},  // scrolled
                                           TileCase{{1, 4}, {1, 0.5f}, {0, 0}, 8, 1}));

// Full coverage would take 10000 by 10000 tiles; the last argument caps the count.
TEST(TilesLimit, StopsAtTheMaximum) { EXPECT_EQ(sl::Tile({100, 100}, {0.01f, 0.01f}, {}, 50).size(), 50u); }

}  // namespace
