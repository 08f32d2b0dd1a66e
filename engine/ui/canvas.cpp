/*
 * Derives the canvas scale and the canvas-unit rectangle from the game area's size in pixels.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace eng {

ENG_REGISTER(Canvas)

void Canvas::OnEnable() { world().Enlist(*this); }
void Canvas::OnDisable() { world().Delist(*this); }

float Canvas::ScaleFactor(int w, int h) const {
  float rw = std::max(1.f, referenceResolution.x), rh = std::max(1.f, referenceResolution.y);
  // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
  // height, blended at 0.5, give scale 1.
  float lw = std::log2(std::max(1, w) / rw), lh = std::log2(std::max(1, h) / rh);
  return std::exp2(mathf::Lerp(lw, lh, mathf::Clamp01(matchWidthOrHeight)));
}

UiRect Canvas::Rect(int w, int h) const {
  float s = ScaleFactor(w, h);
  return {{0, 0}, {std::max(1, w) / s, std::max(1, h) / s}};
}

}  // namespace eng
