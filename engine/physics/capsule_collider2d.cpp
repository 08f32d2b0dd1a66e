/*
 * Builds a capsule from a rectangle and two end circles, or from one circle when no straight part
 * is left.
 */
#include "engine/physics/capsule_collider2d.h"

#include <cmath>

namespace eng {

ENG_REGISTER(CapsuleCollider2D)

void CapsuleCollider2D::Describe(Vec2 s, std::vector<ShapeDesc>& out) const {
  Vec2 c{offset.x * s.x, offset.y * s.y};
  float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float across = vertical ? w : h, along = vertical ? h : w;
  float r = across * 0.5f;
  // The default size 0.5 by 1, vertical at scale 1, gives r = 0.25 and half = 0.25: a 0.5 by 0.5
  // box with circles 0.25 above and below the centre.
  float half = std::max(0.f, along * 0.5f - r);  // half the distance between the end centres
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  // Avoids a rectangle with almost no length.
  if (half <= 1e-4f) {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Circle;
    d.center = c;
    d.radius = std::max(r, along * 0.5f);
    out.push_back(std::move(d));
    return;
  }
  ShapeDesc box;
  box.kind = ShapeDesc::Kind::Polygon;
  float hx = vertical ? r : half, hy = vertical ? half : r;
  box.points = {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
  out.push_back(std::move(box));
  for (float sign : {-1.f, 1.f}) {
    ShapeDesc e;
    e.kind = ShapeDesc::Kind::Circle;
    e.center = c + axis * (half * sign);
    e.radius = r;
    out.push_back(std::move(e));
  }
}

}  // namespace eng
