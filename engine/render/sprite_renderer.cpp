#include "engine/render/sprite_renderer.h"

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
      if (imageW > 0) return spritelayout::NineSlice(size, imageW, imageH, sliceBorder, pixelsPerUnit);
      break;
    case SpriteDrawMode::Tiled: {
      Vec2 tile = imageW > 0 ? Vec2{imageW / pixelsPerUnit, imageH / pixelsPerUnit} : tileSize;
      return spritelayout::Tile(size, tile, offset);
    }
    case SpriteDrawMode::Simple:
      break;
  }
  return {{{0, 0}, size, {}}};
}

void SpriteRenderer::Draw(Painter& p) {
  ScopedTransform st(p, ObjectTransform() * Affine2::Scale({flipX ? -1.f : 1.f, flipY ? -1.f : 1.f}));
  if (!sprite.empty()) {
    if (!p.resources()) return;
    const Texture* tex = p.resources()->GetTexture(sprite, Describe() + " field sprite");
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
