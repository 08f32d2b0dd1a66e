/*
 * Describes a box as one four-cornered polygon around its scaled offset.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

namespace eng {

ENG_REGISTER(BoxCollider2D)

void BoxCollider2D::Describe(Vec2 s, std::vector<ShapeDesc>& out) const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Polygon;
  // Absolute values keep the corner order under mirroring: width 2 at scale -3 gives hx = 3.
  float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
  Vec2 c{offset.x * s.x, offset.y * s.y};
  d.points = {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
  out.push_back(std::move(d));
}

}  // namespace eng
