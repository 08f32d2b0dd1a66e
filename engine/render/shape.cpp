/*
 * Draws a shape by the first route that accepts it: a plain fill, then a cached image, then
 * triangles. The first two refuse by returning false, and control falls through to
 * DrawShapeVectors, which turns kind, centre and size into one painter call. The cache calls that
 * function itself to make an image, so it must not lead back to DrawShape.
 */
#include "engine/render/shape.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_resources.h"
#include "engine/render/shape_cache.h"

namespace eng {

void DrawShape(Painter& p, const ShapeParams& shape, Vec2 c, Vec2 size, const ShapeStyle& style) {
  ShapeCache* cache = p.resources() && p.resources()->shapes().enabled ? &p.resources()->shapes() : nullptr;
  if (cache && p.target()) {
    bool outlined = style.outlineWidth > 0 && style.outlineColor.a > 0;
    if (shape.kind == ShapeKind::Rectangle && !style.gradient && !outlined && style.color.a >= 1.f &&
        p.opacity() >= 1.f && p.FillAxisRect(c, size, style.color))
      return;
    if (cache->Draw(p, shape, c, size, style)) return;
  }
  DrawShapeVectors(p, shape, c, size, style);
}

void DrawShapeVectors(Painter& p, const ShapeParams& shape, Vec2 c, Vec2 size, const ShapeStyle& style) {
  // A negative size draws like a positive one, without mirroring; a zero side draws nothing.
  Vec2 s{std::fabs(size.x), std::fabs(size.y)};
  if (s.x <= 0 || s.y <= 0) return;
  Vec2 h = s * 0.5f;
  switch (shape.kind) {
    case ShapeKind::Rectangle:
      p.FillRect(c, s, style);
      break;
    case ShapeKind::RoundedRectangle:
      p.RoundedRect(c, s, shape.cornerRadius, style);
      break;
    case ShapeKind::Circle:
      p.Ellipse(c, h, style);
      break;
    case ShapeKind::Capsule: {
      // The end centres sit one radius inside the box: 6x2 gives h = (3, 1), centres at x -2 and 2
      // and radius 1, so the tips reach -3 and 3.
      if (s.x >= s.y) p.Capsule(c + Vec2{-h.x + h.y, 0}, c + Vec2{h.x - h.y, 0}, h.y, style);
      else p.Capsule(c + Vec2{0, -h.y + h.x}, c + Vec2{0, h.y - h.x}, h.x, style);
      break;
    }
    case ShapeKind::Hexagon:
      p.Polygon({c + Vec2{0, h.y}, c + Vec2{-h.x, h.y * 0.5f}, c + Vec2{-h.x, -h.y * 0.5f}, c + Vec2{0, -h.y},
                 c + Vec2{h.x, -h.y * 0.5f}, c + Vec2{h.x, h.y * 0.5f}},
                style);
      break;
    case ShapeKind::Polygon: {
      if (!shape.points || shape.points->size() < 3) return;
      std::vector<Vec2> pts;
      pts.reserve(shape.points->size());
      for (Vec2 q : *shape.points) pts.push_back(c + Vec2{q.x * s.x, q.y * s.y});
      p.Polygon(pts, style);
      break;
    }
  }
}

}  // namespace eng
