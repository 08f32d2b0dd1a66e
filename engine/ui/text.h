#pragma once
// Interface text, placed in its rectangle by alignment and centred vertically.
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace eng {

class Text : public Graphic {
  ENG_BEHAVIOUR(Text)
 public:
  std::string text;
  std::string font;  // path under content/; empty for the shipped sans font
  bool bold = false;
  float fontSize = 36;  // line height in canvas units
  TextAlign alignment = TextAlign::Center;

  static void Declare(FieldTable<Behaviour>& t) {
    Graphic::Declare(t);
    t.Add("text", &Text::text);
    t.Add("font", &Text::font);
    t.Add("bold", &Text::bold);
    t.Add("fontSize", &Text::fontSize);
    t.Add("alignment", &Text::alignment);
  }

  Text() { raycastTarget = false; }
  void DrawUi(Painter& painter, const UiRect& rect) override;
};

}  // namespace eng
