/*
 * Draws a polyline as one painter strip, then lays stripes over it as further strips. Draw takes
 * the points from WorldPoints, measures the distance along them, and uses that distance both to
 * blend width and colour and to place the spans that StripeSpans returns. The base strip has to go
 * first, since the stripes are painted on top of it.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace eng {

ENG_REGISTER(LineRenderer)

namespace {
Color Mix(Color a, Color b, float t) {
  return {mathf::Lerp(a.r, b.r, t), mathf::Lerp(a.g, b.g, t), mathf::Lerp(a.b, b.b, t), mathf::Lerp(a.a, b.a, t)};
}
}  // namespace

void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<std::size_t>(std::max(0, n))); }
// An index outside the line is ignored here and reads as a default Vec3 in GetPosition, so the
// count must be set before the points.
void LineRenderer::SetPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) positions[static_cast<std::size_t>(i)] = p;
}
Vec3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions[static_cast<std::size_t>(i)] : Vec3{};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions.size() + 1);
  for (Vec3 p : positions) out.push_back(useWorldSpace ? p.xy() : object().TransformPoint(p).xy());
  // The first point is repeated so the closing segment counts towards the length and gets its
  // share of width, colour and stripes.
  if (loop && out.size() > 2) out.push_back(out.front());
  return out;
}

std::vector<std::pair<float, float>> LineRenderer::StripeSpans(float total) const {
  std::vector<std::pair<float, float>> spans;
  if (stripeLength <= 0 || total <= 0) return spans;
  float period = stripeLength * 2;
  float shift = GetFloat("_Offset") * period;
  // Wraps the shift into one period, also for negative offsets. With stripeLength 1 and "_Offset"
  // 0.75 the shift is 1.5; over a length of 4 the spans are 0 to 0.5, 1.5 to 2.5 and 3.5 to 4.
  // Starting one period early yields the stripe cut off by the line's start.
  shift -= std::floor(shift / period) * period;
  for (float s = shift - period; s < total; s += period) {
    float a = std::max(0.f, s), b = std::min(total, s + stripeLength);
    if (b > a) spans.push_back({a, b});
  }
  return spans;
}

void LineRenderer::Draw(Painter& p) {
  std::vector<Vec2> pts = WorldPoints();
  if (pts.size() < 2) return;
  std::vector<float> dist(pts.size(), 0);
  for (std::size_t i = 1; i < pts.size(); ++i) dist[i] = dist[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
  float total = dist.back();
  auto at = [&](float s, Color c0, Color c1) {
    float t = total > 0 ? s / total : 0;
    return std::make_pair(mathf::Lerp(startWidth, endWidth, t), Mix(c0, c1, t));
  };
  std::vector<Painter::StripPoint> strip;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    auto [w, c] = at(dist[i], startColor, endColor);
    strip.push_back({pts[i], w, c});
  }
  p.Strip(strip, false);
  for (auto [a, b] : StripeSpans(total)) {
    std::vector<Painter::StripPoint> s;
    auto pointAt = [&](float d) {
      auto it = std::upper_bound(dist.begin(), dist.end(), d);
      // The clamp keeps i - 1 valid and puts a distance equal to the total on the last segment.
      std::size_t i = std::min<std::size_t>(pts.size() - 1, static_cast<std::size_t>(std::max<long>(1, it - dist.begin())));
      float seg = dist[i] - dist[i - 1];
      float t = seg > 0 ? (d - dist[i - 1]) / seg : 0;
      return pts[i - 1] + (pts[i] - pts[i - 1]) * t;
    };
    s.push_back({pointAt(a), at(a, stripeColor, stripeColor).first, stripeColor});
    // Corners inside the stripe are added so it bends with the line instead of cutting across.
    for (std::size_t i = 0; i < pts.size(); ++i)
      if (dist[i] > a && dist[i] < b) s.push_back({pts[i], at(dist[i], stripeColor, stripeColor).first, stripeColor});
    s.push_back({pointAt(b), at(b, stripeColor, stripeColor).first, stripeColor});
    p.Strip(s, false);
  }
}

}  // namespace eng
