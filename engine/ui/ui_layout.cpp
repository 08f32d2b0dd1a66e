#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/core/scene.h"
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

// Sibling indices from the root down.
std::vector<int> HierarchyPath(const Object& o) {
  std::vector<int> path;
  for (const Object* x = &o; x; x = x->parent()) path.push_back(x->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// True when a comes before b in a walk of the loaded scenes (scenes in load order, parents first).
bool HierarchyBefore(const Object& a, const Object& b) {
  const int sa = a.scene() ? a.scene()->handle : 0, sb = b.scene() ? b.scene()->handle : 0;
  if (sa != sb) return sa < sb;
  return HierarchyPath(a) < HierarchyPath(b);
}

}  // namespace

std::vector<UiElement> CollectUi(World& world, int w, int h) {
  // Enabled canvases enlist themselves; the first one on each object counts, as a lookup would find it.
  std::vector<Canvas*> roots;
  world.ForEachEnlisted<Canvas>([&](Canvas& c) {
    Object* o = &c.object();
    if (!c.IsActiveAndEnabled() || o->GetBehaviour<Canvas>() != &c) return;
    if (o->scene() && !o->scene()->isLoaded) return;
    if (o->parent() && o->parent()->GetBehaviourInParent<Canvas>()) return;  // nested: drawn with its root
    roots.push_back(&c);
  });
  // By order, then as they stand in the scenes (equal orders draw in hierarchy order).
  std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return HierarchyBefore(a->object(), b->object());
  });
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
