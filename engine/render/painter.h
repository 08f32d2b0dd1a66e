#pragma once
// Immediate vector drawing for renderers and draw hooks: shapes, lines, images and text in user
// units (world units for scene renderers, canvas units for widgets), batched as triangles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine.h"
#include "engine/render/text_align.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class RenderResources;

// How a shape is filled and outlined. The gradient runs from color (top) to gradientColor (bottom).
struct ShapeStyle {
  Color color{1, 1, 1, 1};
  bool gradient = false;
  Color gradientColor{1, 1, 1, 1};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // user units, centred on the edge
  bool antialias = true;

  ShapeStyle() = default;
  ShapeStyle(Color c) : color(c) {}
  static ShapeStyle Gradient(Color top, Color bottom) {
    ShapeStyle s(top);
    s.gradient = true;
    s.gradientColor = bottom;
    return s;
  }
  ShapeStyle& Outline(Color c, float width) {
    outlineColor = c;
    outlineWidth = width;
    return *this;
  }
};

// A loaded image on the target renderer.
struct Texture {
  SDL_Texture* handle = nullptr;
  int width = 0, height = 0;
};

// Part of a texture in normalised coordinates (0..1, v down as in the image).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Same layout as SDL_Vertex (checked in painter.cpp), so batches go to SDL without copying.
struct PaintVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

struct PainterStats {
  int triangles = 0;
  int batches = 0;
};

class Painter {
 public:
  // Without a renderer the painter only counts and keeps its geometry (tests, headless runs).
  explicit Painter(SDL_Renderer* target = nullptr, RenderResources* resources = nullptr);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // ---- transform and opacity stacks ----
  const Affine2& transform() const { return transform_; }
  void SetTransform(const Affine2& t) { transform_ = t; }
  void PushTransform(const Affine2& local);  // applied inside the current one
  void PopTransform();
  float opacity() const { return opacity_; }
  void PushOpacity(float alpha);  // multiplies every colour's alpha
  void PopOpacity();
  // User units of one screen pixel here (for hairlines and detail).
  float PixelSize() const;

  // ---- shapes (centre, size and rotation in user units and degrees) ----
  void FillRect(Vec2 center, Vec2 size, const ShapeStyle& style, float rotation = 0);
  void RoundedRect(Vec2 center, Vec2 size, float radius, const ShapeStyle& style, float rotation = 0);
  void Circle(Vec2 center, float radius, const ShapeStyle& style);
  void Ellipse(Vec2 center, Vec2 radii, const ShapeStyle& style, float rotation = 0);
  // A stadium between two centres.
  void Capsule(Vec2 a, Vec2 b, float radius, const ShapeStyle& style);
  // Pointy-top hexagon with the given circumradius.
  void Hexagon(Vec2 center, float radius, const ShapeStyle& style, float rotation = 0);
  // Any simple polygon, convex or not, either winding.
  void Polygon(const std::vector<Vec2>& points, const ShapeStyle& style);

  // ---- lines ----
  void Line(Vec2 a, Vec2 b, float width, Color color);
  void Polyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false);
  // Per-point width and colour (line and trail renderers).
  struct StripPoint {
    Vec2 p;
    float width;
    Color color;
  };
  void Strip(const std::vector<StripPoint>& points, bool closed = false);
  void CircleOutline(Vec2 center, float radius, float width, Color color);

  // ---- images and text ----
  // Draws part of a texture on the quad with corners at the given user-space rectangle (centre, size).
  void Image(const Texture& tex, Vec2 center, Vec2 size, Color tint, UvRect uv = {}, float rotation = 0);
  // Image by content path; a missing file is logged once and draws nothing.
  void Image(const std::string& path, Vec2 center, Vec2 size, Color tint, UvRect uv = {}, float rotation = 0);
  // Text whose line height is `height` user units, vertically centred on anchor and placed left of,
  // around or right of it by align. An empty font means the shipped sans font.
  void Text(const std::string& text, Vec2 anchor, float height, Color color, TextAlign align = TextAlign::Center,
            const std::string& font = "", bool bold = false);
  // Width in user units the text would take at this height (0 without a font).
  float MeasureText(const std::string& text, float height, const std::string& font = "", bool bold = false);

  // ---- low level, in pixels ----
  // A texture copied unscaled with its top-left corner at (x, y), in order with the batched shapes.
  void Blit(SDL_Texture* tex, int x, int y, int w, int h);
  // Part of a texture (pixels x, y, w, h of it) copied unscaled to (toX, toY).
  struct PixelRect {
    int x, y, w, h;
  };
  void BlitPart(SDL_Texture* tex, PixelRect part, int toX, int toY);
  // An opaque rectangle as a plain fill with edges on whole pixels; false (nothing drawn) unless the
  // transform keeps it axis-aligned.
  bool FillAxisRect(Vec2 center, Vec2 size, Color color);
  // Convex or simple polygon in pixels with per-point colours, with a soft 1px edge when antialias.
  // edgeCovered: an opaque outline of 2 px or more is drawn over the edge next, so the soft edge is left out.
  void FillPathPx(const std::vector<Vec2>& pts, const std::vector<Color>& colors, bool antialias, bool convex,
                  bool edgeCovered = false);
  void StrokePx(const std::vector<Vec2>& pts, const std::vector<float>& widths, const std::vector<Color>& colors,
                bool closed);

  // Sends what is batched to the renderer.
  void Flush();
  const std::vector<PaintVertex>& PendingVertices() const { return verts_; }
  const PainterStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  // Keeps the geometry after Flush when there is no renderer (inspection in tests).
  void ClearPending() { verts_.clear(); }
  RenderResources* resources() const { return resources_; }
  SDL_Renderer* target() const { return target_; }

 private:
  void FillShape(const std::vector<Vec2>& local, const ShapeStyle& style, bool convex);
  void UseTexture(SDL_Texture* t);
  void PushVertex(Vec2 p, Color c, Vec2 uv = {});
  int CurveSegments(float radiusUser) const;

  SDL_Renderer* target_;
  RenderResources* resources_;
  Affine2 transform_;
  std::vector<Affine2> transforms_;
  float opacity_ = 1;
  std::vector<float> opacities_;
  std::vector<PaintVertex> verts_;
  SDL_Texture* batchTexture_ = nullptr;
  bool batchOpaque_ = false;  // the batch's triangles are all opaque and untextured: no blending
  PainterStats stats_;

  // Reused between shapes: one set per level of FillShape -> FillPathPx / StrokePx.
  struct Rail {
    Vec2 lo, li, ri, ro;
    Color c, edge;
  };
  std::vector<Vec2> shape_;
  struct {
    std::vector<Vec2> px;
    std::vector<Color> cols, outline;
    std::vector<float> widths;
  } fill_;
  struct {
    std::vector<Vec2> px;
    std::vector<float> widths;
    std::vector<Color> cols;
  } line_;
  struct {
    std::vector<Vec2> pts, normals, inner, outer;
    std::vector<Color> cols;
    std::vector<int> tris;
  } path_;
  struct {
    std::vector<Vec2> pts, segN;
    std::vector<float> widths;
    std::vector<Color> cols;
    std::vector<Rail> rails;
  } stroke_;
};

// Restores the painter's transform when it goes out of scope.
class ScopedTransform {
 public:
  ScopedTransform(Painter& p, const Affine2& local) : p_(p) { p_.PushTransform(local); }
  ~ScopedTransform() { p_.PopTransform(); }
  ScopedTransform(const ScopedTransform&) = delete;
  ScopedTransform& operator=(const ScopedTransform&) = delete;

 private:
  Painter& p_;
};

}  // namespace eng
