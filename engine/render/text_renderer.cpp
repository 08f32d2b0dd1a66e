/*
 * Draws one string through the object's transform, anchored at the local origin.
 */
#include "engine/render/text_renderer.h"

namespace eng {

ENG_REGISTER(TextRenderer)

void TextRenderer::Draw(Painter& p) {
  ScopedTransform st(p, ObjectTransform());
  p.Text(text, {0, 0}, fontSize, color, alignment, font, bold);
}

}  // namespace eng
