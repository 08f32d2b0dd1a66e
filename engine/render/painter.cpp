/*
 * Turns shapes, lines, images and text into coloured triangles and hands them to SDL in batches.
 * Shape methods build points in user units, FillShape maps them to pixels, and FillPathPx and
 * StrokePx add soft edges before PushVertex appends the triangles. A batch has one texture and one
 * blend kind; changing either sends the earlier triangles first, which keeps the drawing order.
 * Blit, BlitPart and FillAxisRect bypass the batch and so flush it before drawing. Transform and
 * opacity are baked into the vertices, so later pushes and pops do not affect queued geometry.
 */
#include "engine/render/painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/polygon_math.h"
#include "engine/render/render_resources.h"

namespace eng {

// Flush reinterprets the vertex array as SDL_Vertex, so size and member offsets have to agree.
static_assert(sizeof(PaintVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(PaintVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(PaintVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(mathf::Clamp01(v) * 255.f + 0.5f); }
Color Lerp(Color a, Color b, float t) {
  return {mathf::Lerp(a.r, b.r, t), mathf::Lerp(a.g, b.g, t), mathf::Lerp(a.b, b.b, t), mathf::Lerp(a.a, b.a, t)};
}
// Keeps the colour and drops only alpha, so a fading edge does not darken on its way out.
Color Transparent(Color c) { return {c.r, c.g, c.b, 0}; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
// Miter offset direction for a corner between two unit normals, capped so sharp corners stay short.
Vec2 Miter(Vec2 n0, Vec2 n1) {
  // For unit normals, c is the cosine of half the corner angle, and dividing by it keeps the
  // offset edges parallel to the originals. Normals (1,0) and (0,1) give (1,1), about 1.41 long.
  // The floor of 0.25 caps the length at 4, and opposite normals, whose sum has no direction, fall
  // back to n0.
  Vec2 m = n0 + n1;
  float l = m.Length();
  if (l < 1e-4f) return n0;
  m = m / l;
  float c = Vec2::Dot(m, n0);
  return m * (1.f / std::max(c, 0.25f));
}
}  // namespace

Painter::Painter(SDL_Renderer* target, RenderResources* resources) : target_(target), resources_(resources) {}
// The last batch is sent here, so a target renderer and the batch's texture must still exist when
// the painter is destroyed.
Painter::~Painter() { Flush(); }

void Painter::PushTransform(const Affine2& local) {
  transforms_.push_back(transform_);
  transform_ = transform_ * local;
}
void Painter::PopTransform() {
  // An unmatched pop leaves the current transform as it is.
  if (transforms_.empty()) return;
  transform_ = transforms_.back();
  transforms_.pop_back();
}
void Painter::PushOpacity(float alpha) {
  opacities_.push_back(opacity_);
  opacity_ *= mathf::Clamp01(alpha);
}
void Painter::PopOpacity() {
  if (opacities_.empty()) return;
  opacity_ = opacities_.back();
  opacities_.pop_back();
}
float Painter::PixelSize() const { return 1.f / std::max(1e-6f, transform_.ScaleFactor()); }

int Painter::CurveSegments(float radiusUser) const {
  float px = std::fabs(radiusUser) * transform_.ScaleFactor();
  // Aims at segments about 5 pixels long: a radius of 50 px gives 314 / 5, rounded up to 63. The
  // limits keep tiny circles round and stop growth at radii slightly above 100 px.
  int n = static_cast<int>(std::ceil(2.f * mathf::kPi * px / 5.f));
  return std::clamp(n, 12, 128);
}

void Painter::UseTexture(SDL_Texture* t) {
  if (t == batchTexture_) return;
  if (!verts_.empty()) Flush();
  batchTexture_ = t;
  // The next complete triangle sets this flag again; a textured batch has to keep it false so that
  // it is blended.
  batchOpaque_ = false;
}

void Painter::PushVertex(Vec2 p, Color c, Vec2 uv) {
  verts_.push_back({p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * opacity_), uv.x, uv.y});
  // The blend kind depends on all three corners, so it is decided when a triangle is complete.
  // Callers therefore push vertices in threes.
  if (verts_.size() % 3 != 0) return;
  ++stats_.triangles;
  // Untextured triangles with three opaque corners are written without blending: SDL's software
  // renderer blends a triangle through a temporary surface the size of its box, and alpha 255 blends
  // to the colour itself anyway.
  std::size_t n = verts_.size();
  bool opaque = !batchTexture_ && verts_[n - 1].a == 255 && verts_[n - 2].a == 255 && verts_[n - 3].a == 255;
  if (opaque == batchOpaque_) return;
  // The new triangle differs in kind from those before it: it is lifted out, the earlier ones are
  // flushed with their own flag, and it starts the next batch. With n equal to 3 there is nothing
  // earlier, so changing the flag is enough.
  if (n > 3) {
    PaintVertex last[3] = {verts_[n - 3], verts_[n - 2], verts_[n - 1]};
    verts_.resize(n - 3);
    Flush();
    verts_.insert(verts_.end(), last, last + 3);
  }
  batchOpaque_ = opaque;
}

void Painter::Flush() {
  if (verts_.size() < 3) {
    if (target_) verts_.clear();
    return;
  }
  ++stats_.batches;
  if (!target_) return;
  int n = static_cast<int>(verts_.size() - verts_.size() % 3);
  // SDL takes the blend mode from the texture for textured geometry and from the renderer's draw
  // state otherwise, so both are set.
  if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(target_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(target_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(verts_.data()), n, nullptr, 0);
  verts_.clear();
}

// ---- low level ----

void Painter::Blit(SDL_Texture* tex, int x, int y, int w, int h) {
  if (!tex) return;
  // Queued shapes were drawn earlier and have to reach the target before this copy.
  if (!verts_.empty()) Flush();
  stats_.triangles += 2;
  ++stats_.batches;
  if (!target_) return;
  SDL_Rect dst{x, y, w, h};
  SDL_RenderCopy(target_, tex, nullptr, &dst);
}

void Painter::BlitPart(SDL_Texture* tex, PixelRect part, int toX, int toY) {
  if (!tex) return;
  if (!verts_.empty()) Flush();
  stats_.triangles += 2;
  ++stats_.batches;
  if (!target_) return;
  SDL_Rect src{part.x, part.y, part.w, part.h}, dst{toX, toY, part.w, part.h};
  SDL_RenderCopy(target_, tex, &src, &dst);
}

bool Painter::FillAxisRect(Vec2 c, Vec2 size, Color color) {
  const Affine2& t = transform_;
  if (std::fabs(t.b) > 1e-6f || std::fabs(t.c) > 1e-6f) return false;
  // The transform may flip an axis, so the corners are sorted before rounding. Edges at 10.4 and
  // 20.6 become 10 and 21, and two rectangles sharing an edge round it to the same pixel, leaving
  // no seam. A rectangle that rounds to no pixels still returns true, because it needs no other
  // way of drawing.
  Vec2 p0 = t.Apply(c - size * 0.5f), p1 = t.Apply(c + size * 0.5f);
  int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x))), x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
  int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y))), y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
  if (x1 <= x0 || y1 <= y0) return true;
  if (!verts_.empty()) Flush();
  stats_.triangles += 2;
  ++stats_.batches;
  if (!target_) return true;
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  // Neither the colour's alpha nor the opacity stack is applied to this fill.
  SDL_SetRenderDrawColor(target_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
  SDL_RenderFillRect(target_, &r);
  return true;
}

void Painter::FillPathPx(const std::vector<Vec2>& in, const std::vector<Color>& inColors, bool antialias,
                         bool convex, bool edgeCovered) {
  // Scratch buffers are members, so a frame of shapes allocates nothing once they have grown.
  std::vector<Vec2>& pts = path_.pts;
  std::vector<Color>& cols = path_.cols;
  polymath::DropDuplicates(in, inColors, pts, cols, true);
  std::size_t n = pts.size();
  if (n < 3) return;
  float area = polymath::SignedArea(pts);
  // A shape collapsed to a line has no inside to fill and no usable winding sign.
  if (std::fabs(area) < 1e-6f) return;
  UseTexture(nullptr);
  std::vector<int>& tris = path_.tris;
  if (convex) {
    // A strip zig-zagging across the shape rather than a fan: SDL's software renderer tests every pixel
    // of a triangle's bounding box, and a fan's long thin triangles have boxes far larger than the shape.
    tris.clear();
    // lo and hi walk towards each other from both ends of the outline. For six points the
    // triangles are (0,1,5), (1,2,5), (2,4,5) and (2,3,4), which is n - 2 in all. This covers the
    // shape properly only if it is convex.
    int lo = 1, hi = static_cast<int>(n) - 1;
    tris.insert(tris.end(), {0, lo, hi});
    for (bool up = true; hi - lo > 1; up = !up) {
      if (up) {
        tris.insert(tris.end(), {lo, lo + 1, hi});
        ++lo;
      } else {
        tris.insert(tris.end(), {lo, hi - 1, hi});
        --hi;
      }
    }
  } else {
    tris = polymath::Triangulate(pts);
  }
  if (!antialias) {
    for (int i : tris) PushVertex(pts[i], cols[i]);
    return;
  }
  // Inner points carry the colour, outer points fade to nothing one pixel further out.
  float sign = area > 0 ? 1.f : -1.f;
  std::vector<Vec2>& normals = path_.normals;
  normals.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 d = (pts[(i + 1) % n] - pts[i]).Normalized();
    normals[i] = Vec2{d.y, -d.x} * sign;
  }
  std::vector<Vec2>& inner = path_.inner;
  std::vector<Vec2>& outer = path_.outer;
  inner.resize(n);
  outer.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Corner i lies between edges i - 1 and i. Adding n before subtracting keeps the unsigned
    // index from wrapping below zero at i = 0.
    Vec2 m = Miter(normals[(i + n - 1) % n], normals[i]);
    // Half a pixel each way centres the fade on the true edge, so antialiasing does not make the
    // shape look larger.
    inner[i] = pts[i] - m * 0.5f;
    outer[i] = pts[i] + m * 0.5f;
  }
  for (int i : tris) PushVertex(inner[i], cols[i]);
  // The fill now stops half a pixel short of the edge, and the outline's opaque core has to hide
  // that gap.
  if (edgeCovered) return;
  // Each edge gets a quad from inner to outer points, split into two triangles.
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = (i + 1) % n;
    PushVertex(inner[i], cols[i]);
    PushVertex(inner[j], cols[j]);
    PushVertex(outer[j], Transparent(cols[j]));
    PushVertex(inner[i], cols[i]);
    PushVertex(outer[j], Transparent(cols[j]));
    PushVertex(outer[i], Transparent(cols[i]));
  }
}

void Painter::StrokePx(const std::vector<Vec2>& in, const std::vector<float>& inWidths,
                       const std::vector<Color>& inColors, bool closed) {
  std::vector<Vec2>& pts = stroke_.pts;
  std::vector<float>& widths = stroke_.widths;
  std::vector<Color>& cols = stroke_.cols;
  pts.clear();
  widths.clear();
  cols.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    // Points less than 0.001 px apart are merged, because a segment without length has no
    // direction for its normal. Width and colour are taken by input index, so they stay with their
    // own point.
    if (!pts.empty() && (in[i] - pts.back()).SqrLength() < 1e-6f) continue;
    pts.push_back(in[i]);
    // Short lists repeat their last entry, which lets callers pass a single width or colour for
    // the whole path.
    widths.push_back(i < inWidths.size() ? inWidths[i] : (inWidths.empty() ? 1.f : inWidths.back()));
    cols.push_back(i < inColors.size() ? inColors[i] : (inColors.empty() ? Color{} : inColors.back()));
  }
  // A closed path that repeats its first point at the end would otherwise get a closing segment of
  // no length.
  if (closed && pts.size() > 2 && (pts.front() - pts.back()).SqrLength() < 1e-6f) {
    pts.pop_back();
    widths.pop_back();
    cols.pop_back();
  }
  std::size_t n = pts.size();
  if (n < 2) return;
  UseTexture(nullptr);
  std::size_t segs = closed ? n : n - 1;
  std::vector<Vec2>& segN = stroke_.segN;
  segN.resize(segs);
  for (std::size_t i = 0; i < segs; ++i) segN[i] = Perp((pts[(i + 1) % n] - pts[i]).Normalized());
  std::vector<Rail>& rails = stroke_.rails;
  rails.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 m;
    // Joints use the miter of both neighbouring segments, wrapping round on a closed path; open
    // ends have one segment and take its plain normal.
    if (closed) m = Miter(segN[(i + segs - 1) % segs], segN[i]);
    else if (i == 0) m = segN[0];
    else if (i == n - 1) m = segN[segs - 1];
    else m = Miter(segN[i - 1], segN[i]);
    float w = std::max(0.f, widths[i]);
    Color c = cols[i];
    if (w < 1.f) {  // thinner than a pixel: keep one pixel and fade instead
      // A width of 0.4 px is drawn 1 px wide at 0.4 of its alpha, so thin lines fade evenly
      // instead of breaking up.
      c.a *= w;
      w = 1.f;
    }
    // A width of 5 gives a core of 2 and a fringe of 3 on each side, so opacity drops to nothing
    // across one pixel centred on the true edge at 2.5.
    float core = w * 0.5f - 0.5f, fringe = w * 0.5f + 0.5f;
    rails[i] = {pts[i] + m * fringe, pts[i] + m * core, pts[i] - m * core, pts[i] - m * fringe, c, Transparent(c)};
  }
  auto quad = [&](Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc, Vec2 d, Color cd) {
    PushVertex(a, ca); PushVertex(b, cb); PushVertex(c, cc);
    PushVertex(a, ca); PushVertex(c, cc); PushVertex(d, cd);
  };
  // A segment is three quads side by side: fading edge, solid core, fading edge. The wrap to rail
  // 0 happens only on a closed path, whose last segment returns to the start.
  for (std::size_t s = 0; s < segs; ++s) {
    const Rail& a = rails[s];
    const Rail& b = rails[(s + 1) % n];
    quad(a.lo, a.edge, a.li, a.c, b.li, b.c, b.lo, b.edge);
    quad(a.li, a.c, a.ri, a.c, b.ri, b.c, b.li, b.c);
    quad(a.ri, a.c, a.ro, a.edge, b.ro, b.edge, b.ri, b.c);
  }
  if (!closed) {  // soft square caps
    Vec2 t0 = (pts[1] - pts[0]).Normalized(), t1 = (pts[n - 1] - pts[n - 2]).Normalized();
    const Rail& a = rails[0];
    const Rail& b = rails[n - 1];
    // The core fades out over one pixel beyond each end, against the first segment's direction and
    // along the last one's.
    quad(a.li, a.c, a.ri, a.c, a.ri - t0, a.edge, a.li - t0, a.edge);
    quad(b.ri, b.c, b.li, b.c, b.li + t1, b.edge, b.ri + t1, b.edge);
  }
}

// ---- shapes ----

void Painter::FillShape(const std::vector<Vec2>& local, const ShapeStyle& style, bool convex) {
  if (local.size() < 3) return;
  float minY = local[0].y, maxY = local[0].y;
  for (Vec2 p : local) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<Vec2>& px = fill_.px;
  std::vector<Color>& cols = fill_.cols;
  px.resize(local.size());
  cols.assign(local.size(), style.color);
  for (std::size_t i = 0; i < local.size(); ++i) {
    px[i] = transform_.Apply(local[i]);
    // The blend uses y before the painter's transform but after the shape's own rotation, so a
    // rotation argument does not turn the gradient. With y from 0 to 4, a point at 1 is a quarter
    // of the way from gradientColor to color. A flat shape keeps the plain colour.
    if (style.gradient && maxY > minY) cols[i] = Lerp(style.gradientColor, style.color, (local[i].y - minY) / (maxY - minY));
  }
  // The outline's opaque core reaches half a pixel either side of the edge once it is 2 px wide.
  bool covered = style.outlineWidth * transform_.ScaleFactor() >= 2.f && style.outlineColor.a >= 1.f && opacity_ >= 1.f;
  // A fully transparent fill is skipped, while a gradient with either end visible is drawn. The
  // outline follows so that it lies over the fill's edge.
  if (style.color.a > 0 || (style.gradient && style.gradientColor.a > 0))
    FillPathPx(px, cols, style.antialias, convex, covered);
  if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
    fill_.widths.assign(1, style.outlineWidth * transform_.ScaleFactor());
    fill_.outline.assign(1, style.outlineColor);
    StrokePx(px, fill_.widths, fill_.outline, true);
  }
}

void Painter::FillRect(Vec2 c, Vec2 size, const ShapeStyle& style, float rotation) {
  Vec2 h = size * 0.5f;
  std::vector<Vec2>& pts = shape_;
  pts.assign({{h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}, {h.x, -h.y}});
  for (Vec2& p : pts) p = c + mathf::Rotate(p, rotation);
  FillShape(pts, style, true);
}

void Painter::RoundedRect(Vec2 c, Vec2 size, float radius, const ShapeStyle& style, float rotation) {
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  // Limiting the radius to half the shorter side keeps the corners from overlapping: a 4 by 2
  // rectangle asked for radius 3 gets 1. A zero or negative radius becomes a plain rectangle.
  float r = std::min({radius, h.x, h.y});
  if (r <= 1e-4f) return FillRect(c, size, style, rotation);
  int k = std::max(2, CurveSegments(r) / 4);
  std::vector<Vec2>& pts = shape_;
  pts.clear();
  // The centres go round in the same order as the arc angles, 0 to 90 degrees first, so one arc's
  // end joins the next one's start and forms a straight side.
  const Vec2 centres[4] = {{h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
  for (int q = 0; q < 4; ++q)
    for (int i = 0; i <= k; ++i) {
      float a = (90.f * q + 90.f * i / k) * mathf::kDeg2Rad;
      pts.push_back(c + mathf::Rotate(centres[q] + Vec2{std::cos(a) * r, std::sin(a) * r}, rotation));
    }
  FillShape(pts, style, true);
}

void Painter::Ellipse(Vec2 c, Vec2 radii, const ShapeStyle& style, float rotation) {
  // The larger radius sets the count, so a long thin ellipse still has enough points.
  int n = CurveSegments(std::max(std::fabs(radii.x), std::fabs(radii.y)));
  std::vector<Vec2>& pts = shape_;
  pts.resize(n);
  for (int i = 0; i < n; ++i) {
    float a = 2.f * mathf::kPi * i / n;
    pts[i] = c + mathf::Rotate({std::cos(a) * radii.x, std::sin(a) * radii.y}, rotation);
  }
  FillShape(pts, style, true);
}

void Painter::Circle(Vec2 c, float radius, const ShapeStyle& style) { Ellipse(c, {radius, radius}, style); }

void Painter::Capsule(Vec2 a, Vec2 b, float radius, const ShapeStyle& style) {
  Vec2 d = b - a;
  // Coinciding centres give no direction for the two half circles.
  if (d.Length() < 1e-5f) return Circle(a, radius, style);
  float base = std::atan2(d.y, d.x);
  int k = std::max(4, CurveSegments(radius) / 2);
  std::vector<Vec2>& pts = shape_;
  pts.clear();
  for (int end = 0; end < 2; ++end) {
    Vec2 o = end == 0 ? b : a;
    // The first half circle runs from -90 to +90 degrees around b, measured from the direction a
    // to b, and the second continues from +90 to +270 around a. The sides come from joining their
    // ends.
    float start = base - mathf::kPi * 0.5f + mathf::kPi * end;
    for (int i = 0; i <= k; ++i) {
      float ang = start + mathf::kPi * i / k;
      pts.push_back(o + Vec2{std::cos(ang) * radius, std::sin(ang) * radius});
    }
  }
  FillShape(pts, style, true);
}

void Painter::Hexagon(Vec2 c, float radius, const ShapeStyle& style, float rotation) {
  std::vector<Vec2>& pts = shape_;
  pts.resize(6);
  for (int i = 0; i < 6; ++i) {
    // Starting at 90 degrees puts the first corner straight above the centre when rotation is 0.
    float a = (90.f + 60.f * i + rotation) * mathf::kDeg2Rad;
    pts[i] = c + Vec2{std::cos(a) * radius, std::sin(a) * radius};
  }
  FillShape(pts, style, true);
}

void Painter::Polygon(const std::vector<Vec2>& points, const ShapeStyle& style) {
  // The test picks between the cheap strip for convex outlines and full triangulation for the
  // others.
  FillShape(points, style, polymath::IsConvex(points));
}

// ---- lines ----

void Painter::Line(Vec2 a, Vec2 b, float width, Color color) {
  std::vector<Vec2>& px = line_.px;
  px.assign({transform_.Apply(a), transform_.Apply(b)});
  // StrokePx works in pixels, so the width is scaled along with the points.
  line_.widths.assign(1, width * transform_.ScaleFactor());
  line_.cols.assign(1, color);
  StrokePx(px, line_.widths, line_.cols, false);
}

void Painter::Polyline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
  std::vector<Vec2>& px = line_.px;
  px.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) px[i] = transform_.Apply(points[i]);
  line_.widths.assign(1, width * transform_.ScaleFactor());
  line_.cols.assign(1, color);
  StrokePx(px, line_.widths, line_.cols, closed);
}

void Painter::Strip(const std::vector<StripPoint>& points, bool closed) {
  std::vector<Vec2>& px = line_.px;
  std::vector<float>& w = line_.widths;
  std::vector<Color>& c = line_.cols;
  px.clear();
  w.clear();
  c.clear();
  float s = transform_.ScaleFactor();
  for (const StripPoint& p : points) {
    px.push_back(transform_.Apply(p.p));
    w.push_back(p.width * s);
    c.push_back(p.color);
  }
  StrokePx(px, w, c, closed);
}

void Painter::CircleOutline(Vec2 c, float radius, float width, Color color) {
  int n = CurveSegments(radius);
  std::vector<Vec2>& pts = shape_;
  pts.resize(n);
  for (int i = 0; i < n; ++i) {
    float a = 2.f * mathf::kPi * i / n;
    pts[i] = c + Vec2{std::cos(a) * radius, std::sin(a) * radius};
  }
  // Polyline writes its transformed points to line_, so passing shape_ as input does not overwrite
  // it.
  Polyline(pts, width, color, true);
}

// ---- images and text ----

void Painter::Image(const Texture& tex, Vec2 c, Vec2 size, Color tint, UvRect uv, float rotation) {
  // Without a target the quad is still queued and counted even if the texture has no handle.
  if (!tex.handle && target_) return;
  UseTexture(tex.handle);
  Vec2 h = size * 0.5f;
  auto P = [&](float x, float y) { return transform_.Apply(c + mathf::Rotate({x, y}, rotation)); };
  // v runs down the image while y runs up in user space, so v0 goes with the +h.y corners.
  Vec2 tl = P(-h.x, h.y), tr = P(h.x, h.y), br = P(h.x, -h.y), bl = P(-h.x, -h.y);
  PushVertex(tl, tint, {uv.u0, uv.v0});
  PushVertex(tr, tint, {uv.u1, uv.v0});
  PushVertex(br, tint, {uv.u1, uv.v1});
  PushVertex(tl, tint, {uv.u0, uv.v0});
  PushVertex(br, tint, {uv.u1, uv.v1});
  PushVertex(bl, tint, {uv.u0, uv.v1});
}

void Painter::Image(const std::string& path, Vec2 c, Vec2 size, Color tint, UvRect uv, float rotation) {
  if (!resources_) return;
  if (const Texture* t = resources_->GetTexture(path, "Painter.Image")) Image(*t, c, size, tint, uv, rotation);
}

void Painter::Text(const std::string& text, Vec2 anchor, float height, Color color, TextAlign align,
                   const std::string& font, bool bold) {
  if (!resources_ || text.empty() || height <= 0) return;
  // The text is rasterised near its on-screen size, then scaled to the exact height. At 100 px per
  // unit, height 0.5 asks for 50 px; outside 4 to 256 px only the sharpness changes, not the drawn
  // size.
  int px = std::clamp(static_cast<int>(std::lround(height * transform_.ScaleFactor())), 4, 256);
  const TextImage* img = resources_->GetText(font, bold, px, text);
  if (!img || !img->texture.handle || img->lineHeight <= 0) return;
  float scale = height / static_cast<float>(img->lineHeight);
  Vec2 size{img->texture.width * scale, img->texture.height * scale};
  // Image expects a centre, so left-aligned text 4 units wide at anchor 10 is centred on 12.
  float x = align == TextAlign::Left ? anchor.x + size.x * 0.5f
                                     : (align == TextAlign::Right ? anchor.x - size.x * 0.5f : anchor.x);
  Image(img->texture, {x, anchor.y}, size, color);
}

float Painter::MeasureText(const std::string& text, float height, const std::string& font, bool bold) {
  if (!resources_ || text.empty() || height <= 0) return 0;
  // The pixel size is chosen as in Text, so the width matches what Text draws under the same
  // transform. Measuring under another scale may pick a differently sized image.
  int px = std::clamp(static_cast<int>(std::lround(height * transform_.ScaleFactor())), 4, 256);
  const TextImage* img = resources_->GetText(font, bold, px, text);
  if (!img || img->lineHeight <= 0) return 0;
  return img->texture.width * height / static_cast<float>(img->lineHeight);
}

}  // namespace eng
