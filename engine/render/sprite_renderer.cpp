/*
 * Draws either an image or a vector shape through the object's transform, with Layout splitting
 * the box into pieces for images and tiled shapes. The same fields are hashed into two keys: one
 * follows the object's transform version, the other leaves position out and returns it separately.
 * WorldBounds gives a box around the drawing without laying out pieces.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/object.h"
#include "engine/render/render_resources.h"

namespace eng {

ENG_REGISTER(SpriteRenderer)

ShapeStyle SpriteRenderer::Style() const {
  ShapeStyle s(color);
  s.gradient = gradient;
  s.gradientColor = gradientColor;
  s.outlineColor = outlineColor;
  s.outlineWidth = outlineWidth;
  return s;
}

std::vector<SpritePiece> SpriteRenderer::Layout(int imageW, int imageH) const {
  Vec2 offset{GetFloat("_Offset"), GetFloat("_OffsetY")};
  switch (drawMode) {
    case SpriteDrawMode::Sliced:
      // Slicing needs an image's pixel size; without one the sprite falls through to the single
      // full-size piece below.
      if (imageW > 0) return spritelayout::NineSlice(size, imageW, imageH, sliceBorder, pixelsPerUnit);
      break;
    case SpriteDrawMode::Tiled: {
      // An image 200 pixels wide at 100 pixels per unit makes tiles 2 units wide.
      Vec2 tile = imageW > 0 ? Vec2{imageW / pixelsPerUnit, imageH / pixelsPerUnit} : tileSize;
      return spritelayout::Tile(size, tile, offset);
    }
    case SpriteDrawMode::Simple:
      break;
  }
  return {{{0, 0}, size, {}}};
}

namespace {
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Word(uint64_t w) { h = (h ^ w) * 0x100000001b3ull + (h >> 29); }
  void Bytes(const void* d, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(d);
    for (; n >= 8; n -= 8, p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    // At most 7 bytes remain here, so their count goes in the top byte and tells apart tails that
    // differ only in trailing zeros.
    Word(tail ^ n << 56);
  }
  template <class T>
  void Add(const T& v) {
    // Hashes the raw bytes, so T must hold its value directly, without pointers or padding.
    Bytes(&v, sizeof v);
  }
};
}  // namespace

namespace {
void AddFields(Digest& d, const SpriteRenderer& r);
}

bool SpriteRenderer::StaticKey(uint64_t& key) const {
  Digest d;
  d.Add(object().transformVersion());
  AddFields(d, *this);
  key = d.h;
  return true;
}

bool SpriteRenderer::LookKey(uint64_t& key, Vec2& at) const {
  // Drawing goes through the object's rotation, scale and position only; position is left out.
  Digest d;
  // Two objects with equal fields, rotation and x/y scale get the same key wherever they stand.
  d.Add(object().rotation());
  Vec3 s = object().lossyScale();
  d.Add(s.x);
  d.Add(s.y);
  AddFields(d, *this);
  at = object().position().xy();
  key = d.h;
  return true;
}

namespace {
// Feeds both keys, so a new field that changes the picture must be added here or neither key will
// notice it.
void AddFields(Digest& d, const SpriteRenderer& r) {
  d.Add(r.shape);
  if (!r.sprite.empty()) d.Bytes(r.sprite.data(), r.sprite.size());
  d.Add(r.color);
  d.Add(r.size);
  d.Add(r.drawMode);
  d.Add(r.sliceBorder);
  d.Add(r.pixelsPerUnit);
  d.Add(r.tileSize);
  d.Add(r.flipX);
  d.Add(r.flipY);
  d.Add(r.cornerRadius);
  if (!r.points.empty()) d.Bytes(r.points.data(), r.points.size() * sizeof(Vec2));
  d.Add(r.outlineColor);
  d.Add(r.outlineWidth);
  d.Add(r.gradient);
  d.Add(r.gradientColor);
  for (const MaterialFloat& m : r.materialFloats) {
    d.Bytes(m.name.data(), m.name.size());
    d.Add(m.value);
  }
}
}  // namespace

bool SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
  float reach = 1;
  // Polygon points may lie outside the box, whose edges are at 0.5: a point at x = 0.75 gives a
  // reach of 1.5, applied to both axes.
  if (sprite.empty() && shape == ShapeKind::Polygon)
    for (Vec2 q : points) reach = std::max({reach, 2 * std::fabs(q.x), 2 * std::fabs(q.y)});
  Vec2 h{std::fabs(size.x) * 0.5f * reach + outlineWidth, std::fabs(size.y) * 0.5f * reach + outlineWidth};
  Affine2 t = ObjectTransform();
  Vec2 c = t.Apply({0, 0});
  // Absolute matrix terms give the upright box around the rotated one: half extents (2, 1) turned
  // by 90 degrees become (1, 2). Flipping needs no handling because the box is symmetric about its
  // centre.
  float ex = std::fabs(t.a * h.x) + std::fabs(t.c * h.y), ey = std::fabs(t.b * h.x) + std::fabs(t.d * h.y);
  min = {c.x - ex, c.y - ey};
  max = {c.x + ex, c.y + ey};
  return true;
}

void SpriteRenderer::Draw(Painter& p) {
  // The flip is the right-hand factor, so it mirrors in local space before the object's rotation
  // and scale.
  ScopedTransform st(p, ObjectTransform() * Affine2::Scale({flipX ? -1.f : 1.f, flipY ? -1.f : 1.f}));
  if (!sprite.empty()) {
    if (!p.resources()) return;
    const Texture* tex = p.resources()->GetTexture(sprite, Describe() + " field sprite");
    // An image that cannot be had draws nothing; the shape is not used in its place.
    if (!tex) return;
    for (const SpritePiece& piece : Layout(tex->width, tex->height)) {
      UvRect uv = piece.uv;
      p.Image(*tex, piece.center, piece.size, color, uv);
    }
    return;
  }
  ShapeParams params{shape, cornerRadius, &points};
  ShapeStyle style = Style();
  if (drawMode != SpriteDrawMode::Tiled) return DrawShape(p, params, {0, 0}, size, style);
  for (const SpritePiece& piece : Layout(0, 0)) DrawShape(p, params, piece.center, piece.size, style);
}

}  // namespace eng
