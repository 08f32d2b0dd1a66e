#pragma once
// Places an interface element inside its parent's rectangle: anchors, pivot, size and offset.
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class RectTransform : public Behaviour {
  ENG_BEHAVIOUR(RectTransform)
 public:
  // Fractions of the parent rectangle; equal anchors pin a point, different ones stretch.
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};        // size beyond the anchors' span
  Vec2 anchoredPosition{0, 0};     // pivot's offset from the anchor point

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("anchorMin", &RectTransform::anchorMin);
    t.Add("anchorMax", &RectTransform::anchorMax);
    t.Add("pivot", &RectTransform::pivot);
    t.Add("sizeDelta", &RectTransform::sizeDelta);
    t.Add("anchoredPosition", &RectTransform::anchoredPosition);
  }

  // The element's rectangle for a parent rectangle (before its object's scale and rotation).
  UiRect RectIn(const UiRect& parent) const;
  // Where the pivot lands for a parent rectangle.
  Vec2 PivotIn(const UiRect& parent) const;
};

}  // namespace eng
