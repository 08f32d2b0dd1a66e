/*
 * Draws the text at mid-height, anchored at the rectangle's left edge, centre or right edge by
 * alignment.
 */
#include "engine/ui/text.h"

namespace eng {

ENG_REGISTER(Text)

void Text::DrawUi(Painter& p, const UiRect& rect) {
  float x = alignment == TextAlign::Left ? rect.min.x : (alignment == TextAlign::Right ? rect.max.x : rect.center().x);
  p.Text(text, {x, rect.center().y}, fontSize, TintedColor(), alignment, font, bold);
}

}  // namespace eng
