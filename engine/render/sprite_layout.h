#pragma once
// Where the pieces of a sliced (9-slice) or tiled sprite go inside its drawing size.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Border widths in image pixels that keep their size when a sliced sprite stretches.
struct SliceBorder {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Declare(FieldTable<SliceBorder>& t) {
    t.Add("left", &SliceBorder::left);
    t.Add("right", &SliceBorder::right);
    t.Add("top", &SliceBorder::top);
    t.Add("bottom", &SliceBorder::bottom);
  }
};

// One quad of a sprite: centre and size in local units (y up) and the part of the image it shows.
struct SpritePiece {
  Vec2 center;
  Vec2 size;
  UvRect uv;
};

namespace spritelayout {
// Nine pieces (fewer when a border is zero). Borders wider than the size shrink in proportion.
std::vector<SpritePiece> NineSlice(Vec2 size, int imageW, int imageH, SliceBorder borderPx, float pixelsPerUnit);
// Whole tiles from the bottom-left corner, clipped at the far edges; offset (in tiles) scrolls the pattern.
// UVs are fractions of one tile. At most maxPieces are made.
std::vector<SpritePiece> Tile(Vec2 size, Vec2 tileSize, Vec2 offset = {}, std::size_t maxPieces = 4096);
}  // namespace spritelayout

}  // namespace eng

ENG_ENUM_NAMES(eng::SpriteDrawMode, "Simple", "Sliced", "Tiled")
