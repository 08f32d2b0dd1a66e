/*
 * Describes a circle around the scaled offset.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER(CircleCollider2D)

void CircleCollider2D::Describe(Vec2 s, std::vector<ShapeDesc>& out) const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Circle;
  d.center = {offset.x * s.x, offset.y * s.y};
  // Stays round under uneven scale: radius 0.5 at scale (2, -3) gives 1.5.
  d.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  out.push_back(std::move(d));
}

}  // namespace eng
