/*
 * Turns collider geometry into Box2D shapes: a circle or edge directly, a polygon as one shape
 * when it is convex and small enough, otherwise as triangles. Outlines are welded before the area,
 * convexity and splitting steps, which work on neighbouring points. The checks run in the
 * collider's space, and frame moves the points only as a shape is made. Unusable geometry is
 * skipped and the first reason kept, so one bad description does not lose the others.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. Callers
// that only need the size take the absolute value.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Drops points Box2D would weld together (and a closing point equal to the first).
std::vector<Vec2> Weld(const std::vector<Vec2>& in, bool closed) {
  // With the usual slop of 0.005 this is 0.01. Distance is measured from the last kept point, so
  // of x = 0, 0.006 and 0.012 only the middle one is dropped.
  const float minDist = 2 * b2_linearSlop;
  std::vector<Vec2> out;
  for (Vec2 p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && Vec2::Distance(out.back(), p) < minDist) continue;
    out.push_back(p);
  }
  if (closed)
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) < minDist) out.pop_back();
  return out;
}

// Compares the turn direction at each corner, in either winding. Nearly straight corners are
// ignored, and an outline with no real turn is not convex.
bool IsConvex(const std::vector<Vec2>& p) {
  int sign = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    float c = Cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

std::unique_ptr<b2Shape> ConvexPolygon(const std::vector<Vec2>& pts, const b2Transform& frame) {
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return nullptr;
  // Box2D would replace a degenerate polygon by a unit box; refuse it here instead.
  if (std::fabs(SignedArea(pts)) < 1e-5f) return nullptr;
  b2Vec2 v[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < pts.size(); ++i) v[i] = b2Mul(frame, b2Vec2(pts[i].x, pts[i].y));
  auto s = std::make_unique<b2PolygonShape>();
  s->Set(v, static_cast<int32>(pts.size()));
  return s;
}

}  // namespace

// Cuts off one corner at a time whose triangle holds no other remaining point. Five points give
// three triangles if no collinear point is dropped. Triangles are appended as they are found, so a
// false result can still leave some in the output.
bool Triangulate(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& triangles) {
  std::vector<Vec2> p = outline;
  if (p.size() < 3) return false;
  // Counter-clockwise order is what makes a positive cross product mean a convex corner below.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  std::vector<std::size_t> idx(p.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  auto inside = [](Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, q - a) >= 0 && Cross(c - b, q - b) >= 0 && Cross(a - c, q - c) >= 0;
  };
  std::size_t guard = idx.size() * idx.size() + 8;
  while (idx.size() > 3 && guard-- > 0) {
    bool clipped = false;
    const std::size_t m = idx.size();
    for (std::size_t i = 0; i < m && !clipped; ++i) {
      Vec2 a = p[idx[(i + m - 1) % m]], b = p[idx[i]], c = p[idx[(i + 1) % m]];
      float cr = Cross(b - a, c - b);
      if (std::fabs(cr) < 1e-9f) {  // collinear point: drop it
        idx.erase(idx.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      if (cr < 0) continue;  // reflex corner
      bool blocked = false;
      for (std::size_t k = 0; k < m && !blocked; ++k) {
        std::size_t j = idx[k];
        // The corner's own points must be skipped: inside() counts the border, so they would block
        // every cut.
        if (j == idx[(i + m - 1) % m] || j == idx[i] || j == idx[(i + 1) % m]) continue;
        blocked = inside(p[j], a, b, c);
      }
      if (blocked) continue;
      triangles.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (idx.size() == 3) triangles.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
  return true;
}

BuiltShapes BuildShapes(const std::vector<ShapeDesc>& descs, const b2Transform& frame) {
  BuiltShapes out;
  auto problem = [&out](const std::string& s) {
    if (out.problem.empty()) out.problem = s;
  };
  for (const ShapeDesc& d : descs) {
    switch (d.kind) {
      case ShapeDesc::Kind::Circle: {
        // Written as a negated comparison so that NaN is refused too; infinity needs the second
        // test.
        if (!(d.radius > 1e-4f) || !std::isfinite(d.radius)) {
          problem("circle radius too small or not a number; left out of the simulation");
          break;
        }
        auto s = std::make_unique<b2CircleShape>();
        s->m_p = b2Mul(frame, b2Vec2(d.center.x, d.center.y));
        s->m_radius = d.radius;
        out.shapes.push_back(std::move(s));
        break;
      }
      case ShapeDesc::Kind::Polygon: {
        std::vector<Vec2> pts = Weld(d.points, true);
        if (pts.size() < 3 || std::fabs(SignedArea(pts)) < 1e-5f) {
          problem("outline has no area (size or points); left out of the simulation");
          break;
        }
        if (IsConvex(pts) && pts.size() <= b2_maxPolygonVertices) {
          if (auto s = ConvexPolygon(pts, frame)) out.shapes.push_back(std::move(s));
          break;
        }
        std::vector<std::vector<Vec2>> tris;
        if (!Triangulate(pts, tris)) problem("points do not form a simple outline; only part of it is simulated");
        // ConvexPolygon returns null for a sliver with almost no area, which is then left out
        // without a message.
        for (auto& t : tris)
          if (auto s = ConvexPolygon(t, frame)) out.shapes.push_back(std::move(s));
        break;
      }
      case ShapeDesc::Kind::Edge: {
        std::vector<Vec2> pts = Weld(d.points, false);
        if (pts.size() < 2) {
          problem("points need at least two distinct points; left out of the simulation");
          break;
        }
        // The chain stays open: four points give three edges, with none from the last back to the
        // first.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
          auto s = std::make_unique<b2EdgeShape>();
          s->SetTwoSided(b2Mul(frame, b2Vec2(pts[i].x, pts[i].y)), b2Mul(frame, b2Vec2(pts[i + 1].x, pts[i + 1].y)));
          out.shapes.push_back(std::move(s));
        }
        break;
      }
    }
  }
  return out;
}

}  // namespace eng
