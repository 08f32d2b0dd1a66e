#pragma once
// A 2D affine transform (rotation, scale, shear, translation) for the painter.
#include <cmath>

#include "engine/core/math.h"

namespace eng {

// p' = (a x + c y + e, b x + d y + f)
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this after o: (this * o)(p) = this(o(p))
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  // Mean length a unit grows by (for widths and curve detail).
  float ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }
  bool Mirrors() const { return a * d - b * c < 0; }
  Affine2 Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
  }

  static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotate(float deg) {
    float r = deg * mathf::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translate * Rotate * Scale, the usual object transform.
  static Affine2 TRS(Vec2 t, float deg, Vec2 s) { return Translate(t) * Rotate(deg) * Scale(s); }
};

}  // namespace eng
