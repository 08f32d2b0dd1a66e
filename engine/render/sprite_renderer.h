#pragma once
// Draws a built-in vector shape or an image into a drawing-size box around its object.
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/renderer2d.h"
#include "engine/render/shape.h"
#include "engine/render/sprite_layout.h"

namespace eng {

class SpriteRenderer : public Renderer2D {
  ENG_BEHAVIOUR(SpriteRenderer)
 public:
  ShapeKind shape = ShapeKind::Rectangle;
  std::string sprite;  // image path under content/; when set it is drawn instead of the shape
  Color color{1, 1, 1, 1};
  Vec2 size{1, 1};
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  SliceBorder sliceBorder;
  float pixelsPerUnit = 100;
  Vec2 tileSize{1, 1};  // for shapes in tiled mode; images tile at their own size
  bool flipX = false, flipY = false;
  float cornerRadius = 0.15f;
  std::vector<Vec2> points;  // polygon outline in units of the drawing size
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  bool gradient = false;
  Color gradientColor{1, 1, 1, 1};  // bottom colour of the gradient

  static void Declare(FieldTable<Behaviour>& t) {
    Renderer2D::Declare(t);
    t.Add("shape", &SpriteRenderer::shape);
    t.Add("sprite", &SpriteRenderer::sprite);
    t.Add("color", &SpriteRenderer::color);
    t.Add("size", &SpriteRenderer::size);
    t.Add("drawMode", &SpriteRenderer::drawMode);
    t.Add("sliceBorder", &SpriteRenderer::sliceBorder);
    t.Add("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
    t.Add("tileSize", &SpriteRenderer::tileSize);
    t.Add("flipX", &SpriteRenderer::flipX);
    t.Add("flipY", &SpriteRenderer::flipY);
    t.Add("cornerRadius", &SpriteRenderer::cornerRadius);
    t.Add("points", &SpriteRenderer::points);
    t.Add("outlineColor", &SpriteRenderer::outlineColor);
    t.Add("outlineWidth", &SpriteRenderer::outlineWidth);
    t.Add("gradient", &SpriteRenderer::gradient);
    t.Add("gradientColor", &SpriteRenderer::gradientColor);
  }

  void Draw(Painter& painter) override;
  bool StaticKey(uint64_t& key) const override;
  bool LookKey(uint64_t& key, Vec2& at) const override;
  bool WorldBounds(Vec2& min, Vec2& max) const override;
  // The pieces this sprite draws in local units (one for simple mode), for an image of the given size.
  std::vector<SpritePiece> Layout(int imageW, int imageH) const;
  ShapeStyle Style() const;
};

}  // namespace eng
