#pragma once
// Base of the visible interface elements: a colour, whether it catches pointers, and its drawing.
#include "engine/core/behaviour.h"
#include "engine/render/painter.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("color", &Graphic::color);
    t.Add("raycastTarget", &Graphic::raycastTarget);
  }

  // Paints into rect (canvas units, y up); the painter already carries the element's transform and opacity.
  virtual void DrawUi(Painter& painter, const UiRect& rect) = 0;

  // Set by a button or toggle to show its pressed, hover or disabled look.
  Color stateTint{1, 1, 1, 1};
  Color TintedColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
  }
};

}  // namespace eng
