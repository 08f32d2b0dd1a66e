/*
 * Works out area, convexity and triangle lists for outlines given as point lists without a
 * repeated closing point. The tests rest on the sign of Cross, and triangles come back as indices
 * into the caller's points, which must therefore keep their order.
 */
#include "engine/render/polygon_math.h"

#include <cmath>

namespace eng::polymath {
namespace {
// Twice the signed area of triangle o, a, b; positive when the turn is counter-clockwise with y
// up.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
// Points on an edge or corner count as inside, so a second point at the same place as a corner
// blocks that ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float sign) {
  return Cross(a, b, p) * sign >= 0 && Cross(b, c, p) * sign >= 0 && Cross(c, a, p) * sign >= 0;
}
}  // namespace

// The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1; the reverse order gives -1.
float SignedArea(const std::vector<Vec2>& pts) {
  float a = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    Vec2 p = pts[i], q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Nearly straight corners have no usable sign and are skipped; the first real turn sets the
// direction the others must match.
bool IsConvex(const std::vector<Vec2>& pts) {
  std::size_t n = pts.size();
  if (n < 4) return true;
  float sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float c = Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
    if (std::fabs(c) < 1e-9f) continue;
    if (sign == 0) sign = c;
    else if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

// Five points give 0 1 2, 0 2 3 and 0 3 4. Writing i + 1 < n avoids unsigned wrap-around when n is
// 0.
std::vector<int> FanIndices(std::size_t n) {
  std::vector<int> out;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    out.push_back(0);
    out.push_back(static_cast<int>(i));
    out.push_back(static_cast<int>(i + 1));
  }
  return out;
}

std::vector<int> Triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> out, idx;
  for (std::size_t i = 0; i < pts.size(); ++i) idx.push_back(static_cast<int>(i));
  float sign = SignedArea(pts) >= 0 ? 1.f : -1.f;
  std::size_t guard = 0;
  while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      if (Cross(pts[a], pts[b], pts[c]) * sign <= 0) continue;  // reflex corner
      bool empty = true;
      for (int k : idx)
        if (k != a && k != b && k != c && InTriangle(pts[k], pts[a], pts[b], pts[c], sign)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  // Normally three corners remain and this adds the last triangle; if no ear was found, it fans
  // whatever is left.
  for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

void DropDuplicates(const std::vector<Vec2>& in, const std::vector<Color>& inColors, std::vector<Vec2>& out,
                    std::vector<Color>& outColors, bool closed) {
  out.clear();
  outColors.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    // Compares with the last kept point, so small steps add up: at x = 0, 0.00006 and 0.00012 only
    // the middle point goes.
    if (!out.empty() && (in[i] - out.back()).SqrLength() < 1e-8f) continue;
    out.push_back(in[i]);
    // Keeps both outputs equally long: a short colour list repeats its last entry, an empty one
    // gives the default colour.
    outColors.push_back(i < inColors.size() ? inColors[i] : (inColors.empty() ? Color{} : inColors.back()));
  }
  if (closed && out.size() > 1 && (out.front() - out.back()).SqrLength() < 1e-8f) {
    out.pop_back();
    outColors.pop_back();
  }
}

}  // namespace eng::polymath
