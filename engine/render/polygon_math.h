#pragma once
// Polygon helpers for the painter: area, convexity and triangulation.
#include <vector>

#include "engine/core/math.h"

namespace eng::polymath {

float SignedArea(const std::vector<Vec2>& pts);
bool IsConvex(const std::vector<Vec2>& pts);
// Triangle indices of a convex polygon as a fan from the first point.
std::vector<int> FanIndices(std::size_t n);
// Ear clipping for simple polygons of either winding; falls back to a fan if the outline self-crosses.
std::vector<int> Triangulate(const std::vector<Vec2>& pts);
// Drops repeated neighbours (and a closing point equal to the first when closed).
void DropDuplicates(const std::vector<Vec2>& in, const std::vector<Color>& inColors, std::vector<Vec2>& out,
                    std::vector<Color>& outColors, bool closed);

}  // namespace eng::polymath
