#pragma once
// The built-in vector shapes sprites and widgets draw, fitted into a drawing-size box.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace eng {

enum class ShapeKind { Rectangle, RoundedRectangle, Circle, Capsule, Polygon, Hexagon };

struct ShapeParams {
  ShapeKind kind = ShapeKind::Rectangle;
  float cornerRadius = 0;
  // Polygon outline in the units of a 1x1 box; scaled by the box size.
  const std::vector<Vec2>* points = nullptr;
};

// Draws the shape filling the box of `size` centred on `center`. Circles fill the box as ellipses;
// capsules run along the box's longer side; hexagons are pointy-top with corners on the box edges.
// Drawn from the painter's shape cache when it has one, opaque axis-aligned rectangles as plain fills.
void DrawShape(Painter& p, const ShapeParams& shape, Vec2 center, Vec2 size, const ShapeStyle& style);
// Always as triangles (what the cache rasterises).
void DrawShapeVectors(Painter& p, const ShapeParams& shape, Vec2 center, Vec2 size, const ShapeStyle& style);

}  // namespace eng

ENG_ENUM_NAMES(eng::ShapeKind, "Rectangle", "RoundedRectangle", "Circle", "Capsule", "Polygon", "Hexagon")
