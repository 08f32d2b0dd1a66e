/*
 * Cuts a box centred on the origin into quads, each with its matching part of the image. Positions
 * run with y up while v runs down the image, so both functions flip the vertical axis. A zero size
 * gives an empty list.
 */
#include "engine/render/sprite_layout.h"

#include <algorithm>
#include <cmath>

namespace eng::spritelayout {

std::vector<SpritePiece> NineSlice(Vec2 size, int imageW, int imageH, SliceBorder b, float ppu) {
  std::vector<SpritePiece> out;
  float w = std::fabs(size.x), h = std::fabs(size.y);
  if (w <= 0 || h <= 0 || imageW <= 0 || imageH <= 0) return out;
  ppu = std::max(ppu, 1e-3f);
  float L = std::max(0.f, b.left) / ppu, R = std::max(0.f, b.right) / ppu;
  float T = std::max(0.f, b.top) / ppu, B = std::max(0.f, b.bottom) / ppu;
  // Opposite borders that overlap shrink by one factor: 3 and 1 in a width of 2 become 1.5 and
  // 0.5, leaving no middle column.
  if (L + R > w) {
    float k = w / (L + R);
    L *= k;
    R *= k;
  }
  if (T + B > h) {
    float k = h / (T + B);
    T *= k;
    B *= k;
  }
  const float xs[4] = {-w / 2, -w / 2 + L, w / 2 - R, w / 2};
  const float ys[4] = {h / 2, h / 2 - T, -h / 2 + B, -h / 2};  // top to bottom
  // UVs use the unshrunk pixel borders, so a squeezed corner still shows its whole part of the
  // image.
  const float us[4] = {0, b.left / imageW, 1 - b.right / imageW, 1};
  const float vs[4] = {0, b.top / imageH, 1 - b.bottom / imageH, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      float pw = xs[col + 1] - xs[col], ph = ys[row] - ys[row + 1];
      if (pw <= 1e-6f || ph <= 1e-6f) continue;
      out.push_back({{(xs[col] + xs[col + 1]) / 2, (ys[row] + ys[row + 1]) / 2},
                     {pw, ph},
                     {us[col], vs[row], us[col + 1], vs[row + 1]}});
    }
  return out;
}

std::vector<SpritePiece> Tile(Vec2 size, Vec2 tile, Vec2 offset, std::size_t maxPieces) {
  std::vector<SpritePiece> out;
  float w = std::fabs(size.x), h = std::fabs(size.y);
  float tw = std::fabs(tile.x), th = std::fabs(tile.y);
  if (w <= 0 || h <= 0 || tw <= 1e-6f || th <= 1e-6f) return out;
  // Only the fraction of the offset matters. With width 2, tile 1 and offset 0.25, x0 is -1.75, so
  // three columns are needed and the first shows u from 0.75 to 1.
  float fx = offset.x - std::floor(offset.x), fy = offset.y - std::floor(offset.y);
  float x0 = -w / 2 - (fx > 0 ? (1 - fx) * tw : 0);
  float y0 = -h / 2 - (fy > 0 ? (1 - fy) * th : 0);
  // The small subtraction keeps rounding error from adding a row when the tiles fit exactly.
  int rows = static_cast<int>(std::ceil((h / 2 - y0) / th - 1e-4f));
  int cols = static_cast<int>(std::ceil((w / 2 - x0) / tw - 1e-4f));
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      if (out.size() >= maxPieces) return out;
      float tx = x0 + i * tw, ty = y0 + j * th;
      float cx0 = std::max(tx, -w / 2), cx1 = std::min(tx + tw, w / 2);
      float cy0 = std::max(ty, -h / 2), cy1 = std::min(ty + th, h / 2);
      if (cx1 - cx0 <= 1e-6f || cy1 - cy0 <= 1e-6f) continue;
      out.push_back({{(cx0 + cx1) / 2, (cy0 + cy1) / 2},
                     {cx1 - cx0, cy1 - cy0},
                     {(cx0 - tx) / tw, 1 - (cy1 - ty) / th, (cx1 - tx) / tw, 1 - (cy0 - ty) / th}});
    }
  return out;
}

}  // namespace eng::spritelayout
