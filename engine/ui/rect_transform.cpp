/*
 * Finds the pivot from the anchors first, then builds the rectangle around it.
 */
#include "engine/ui/rect_transform.h"

namespace eng {

ENG_REGISTER(RectTransform)

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Vec2 RectTransform::PivotIn(const UiRect& parent) const {
  Vec2 ps = parent.size();
  Vec2 aMin = parent.min + Mul(ps, anchorMin), aMax = parent.min + Mul(ps, anchorMax);
  return aMin + Mul(aMax - aMin, pivot) + anchoredPosition;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  Vec2 ps = parent.size();
  Vec2 span = Mul(ps, anchorMax - anchorMin);
  // Parent 0 to 400, anchors 0 and 1, sizeDelta -20: width 380, and a centred pivot without offset
  // puts min at 10.
  Vec2 size = span + sizeDelta;
  Vec2 min = PivotIn(parent) - Mul(size, pivot);
  return {min, min + size};
}

}  // namespace eng
