#pragma once
// Text placed in the world, centred (or aligned) on its object.
#include <string>

#include "engine/core/registry.h"
#include "engine/render/renderer2d.h"

namespace eng {

class TextRenderer : public Renderer2D {
  ENG_BEHAVIOUR(TextRenderer)
 public:
  std::string text;
  std::string font;  // path under content/; empty for the shipped sans font
  bool bold = false;
  float fontSize = 0.5f;  // line height in world units
  Color color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::Center;

  static void Declare(FieldTable<Behaviour>& t) {
    Renderer2D::Declare(t);
    t.Add("text", &TextRenderer::text);
    t.Add("font", &TextRenderer::font);
    t.Add("bold", &TextRenderer::bold);
    t.Add("fontSize", &TextRenderer::fontSize);
    t.Add("color", &TextRenderer::color);
    t.Add("alignment", &TextRenderer::alignment);
  }

  void Draw(Painter& painter) override;
};

}  // namespace eng
