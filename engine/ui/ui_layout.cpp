#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

struct Walker {
  std::vector<UiElement>& out;
  Canvas* canvas;

  void Visit(Object* o, const UiRect& parentRect, const Affine2& parentToScreen, CanvasGroup::Effect group) {
    if (!o->activeInHierarchy()) return;
    UiRect rect = parentRect;
    Affine2 toScreen = parentToScreen;
    if (RectTransform* rt = o->GetBehaviour<RectTransform>()) {
      rect = rt->RectIn(parentRect);
      Vec2 pivot = rt->PivotIn(parentRect);
      Vec3 s = o->localScale();
      // Scale and rotation turn the element about its pivot (tweened pops and wobbles).
      if (s.x != 1 || s.y != 1 || o->localRotation() != 0)
        toScreen = toScreen * Affine2::Translate(pivot) * Affine2::Rotate(o->localRotation()) *
                   Affine2::Scale({s.x, s.y}) * Affine2::Translate(-pivot);
    }
    for (CanvasGroup* g : o->GetBehaviours<CanvasGroup>()) group = g->Apply(group);
    for (Graphic* gr : o->GetBehaviours<Graphic>())
      if (gr->enabled()) out.push_back({gr, canvas, rect, toScreen, group});
    for (Object* c : o->children()) Visit(c, rect, toScreen, group);
  }
};

}  // namespace

std::vector<UiElement> CollectUi(World& world, int w, int h) {
  std::vector<Canvas*> roots;
  for (Object* o : world.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    Canvas* c = o->GetBehaviour<Canvas>();
    if (!c || !c->enabled()) continue;
    if (o->parent() && o->parent()->GetBehaviourInParent<Canvas>()) continue;  // nested: drawn with its root
    roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiElement> out;
  for (Canvas* c : roots) {
    float s = c->ScaleFactor(w, h);
    Affine2 toScreen = Affine2::Translate({0, static_cast<float>(h)}) * Affine2::Scale({s, -s});
    CanvasGroup::Effect group;
    Walker{out, c}.Visit(&c->object(), c->Rect(w, h), toScreen, group);
  }
  return out;
}

}  // namespace eng
