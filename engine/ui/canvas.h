#pragma once
// The root of a screen-space interface, laid out at a reference resolution and scaled to the game area.
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class Canvas : public Behaviour {
  ENG_BEHAVIOUR(Canvas)
 public:
  Vec2 referenceResolution{1920, 1080};
  // 0 scales by width, 1 by height, between blends the two (in log space).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // canvases with higher orders draw on top and are hit first

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("referenceResolution", &Canvas::referenceResolution);
    t.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Add("sortingOrder", &Canvas::sortingOrder);
  }

  // An enabled canvas enlists itself with its world, where the layout finds it.
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit for a game area of w x h pixels.
  float ScaleFactor(int w, int h) const;
  // The whole canvas in canvas units: (0,0) bottom left to the game area divided by the scale.
  UiRect Rect(int w, int h) const;
};

}  // namespace eng
