/*
 * Describes the whole chain as one Edge shape, adding the offset before scaling: point 0.5, offset
 * 1 and scale 2 give 3.
 */
#include "engine/physics/edge_collider2d.h"

namespace eng {

ENG_REGISTER(EdgeCollider2D)

void EdgeCollider2D::Describe(Vec2 s, std::vector<ShapeDesc>& out) const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Edge;
  d.points.reserve(points.size());
  for (Vec2 p : points) d.points.push_back({(p.x + offset.x) * s.x, (p.y + offset.y) * s.y});
  out.push_back(std::move(d));
}

}  // namespace eng
