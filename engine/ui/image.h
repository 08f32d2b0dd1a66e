#pragma once
// An interface picture: a built-in shape (rounded corners, outline, gradient) or an image file.
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/shape.h"
#include "engine/render/sprite_layout.h"
#include "engine/ui/graphic.h"

namespace eng {

class Image : public Graphic {
  ENG_BEHAVIOUR(Image)
 public:
  ShapeKind shape = ShapeKind::Rectangle;
  std::string sprite;  // image path under content/; drawn instead of the shape when set
  SpriteDrawMode imageType = SpriteDrawMode::Simple;
  SliceBorder sliceBorder;          // image pixels, one canvas unit each
  float cornerRadius = 0;           // canvas units
  std::vector<Vec2> points;         // polygon in units of the rectangle's size
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  bool gradient = false;
  Color gradientColor{1, 1, 1, 1};  // bottom colour

  static void Declare(FieldTable<Behaviour>& t) {
    Graphic::Declare(t);
    t.Add("shape", &Image::shape);
    t.Add("sprite", &Image::sprite);
    t.Add("imageType", &Image::imageType);
    t.Add("sliceBorder", &Image::sliceBorder);
    t.Add("cornerRadius", &Image::cornerRadius);
    t.Add("points", &Image::points);
    t.Add("outlineColor", &Image::outlineColor);
    t.Add("outlineWidth", &Image::outlineWidth);
    t.Add("gradient", &Image::gradient);
    t.Add("gradientColor", &Image::gradientColor);
  }

  void DrawUi(Painter& painter, const UiRect& rect) override;
};

}  // namespace eng
