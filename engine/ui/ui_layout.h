#pragma once
// Every visible interface element of the loaded scenes in draw order (back to front), with its
// rectangle, its transform to screen pixels and what its canvas groups give it.
#include <vector>

#include "engine/render/affine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class World;
class Graphic;
class Canvas;

struct UiElement {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  UiRect rect;          // in the element's own space (canvas units before its scale and rotation)
  Affine2 toScreen;     // that space to screen pixels
  CanvasGroup::Effect group;
};

std::vector<UiElement> CollectUi(World& world, int screenW, int screenH);

}  // namespace eng
