#include "engine/ui/ui_render_system.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_layout.h"

namespace eng {

namespace {

// What the canvas groups from top down to o give o, as the interface's walk applies them.
CanvasGroup::Effect GroupsFrom(const Object& top, const Object& o) {
  CanvasGroup::Effect e = &o == &top || !o.parent() ? CanvasGroup::Effect{} : GroupsFrom(top, *o.parent());
  o.ForEachExactBehaviour<CanvasGroup>([&](const CanvasGroup& g) { e = g.Apply(e); });
  return e;
}

// Whether the interface draws the control's object (what CollectUi would visit: under a root canvas
// that is on, in a loaded scene, active all the way), and what its canvas groups give it from there down.
bool DrawnUnderCanvas(const Object& o, bool& interactable) {
  if (!o.activeInHierarchy()) return false;
  const Object* top = nullptr;
  const Canvas* c = nullptr;
  for (const Object* p = &o; p; p = p->parent())
    if (const Canvas* here = p->GetExactBehaviour<Canvas>()) {
      top = p;
      c = here;
    }
  if (!top) return false;
  if (!c->enabled() || (top->scene() && !top->scene()->isLoaded)) return false;
  interactable = GroupsFrom(*top, o).interactable;
  return true;
}

bool HasEnabledGraphic(const Object& o) {
  bool any = false;
  o.ForEachBehaviour<Graphic>([&](const Graphic& g) { any = any || g.enabled(); });
  return any;
}

}  // namespace

void UiRenderSystem::LateUpdate(World& world) {
  // Enabled controls only (they enlist themselves), not every interface object.
  world.ForEachEnlisted<Selectable>([](Selectable& s) {
    bool interactable = true;
    if (HasEnabledGraphic(s.object()) && DrawnUnderCanvas(s.object(), interactable)) s.RefreshLook(interactable);
  });
}

void UiRenderSystem::Render(World& world) {
  // The loop draws the interface with the world's picture, not on frames nobody will see.
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  if (rs && rs->drawInLoop) Draw(world);
}

void UiRenderSystem::Draw(World& world) {
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  if (!rs || !rs->target()) return;
  Painter p(rs->target(), &rs->resources());
  for (const UiElement& e : CollectUi(world, rs->width(), rs->height())) {
    if (e.group.alpha <= 0) continue;
    p.SetTransform(e.toScreen);
    p.PushOpacity(e.group.alpha);
    e.graphic->DrawUi(p, e.rect);
    p.PopOpacity();
  }
  p.Flush();
}

void AddUiSystems(World& world) {
  if (!world.GetSystem<UiRenderSystem>()) world.AddSystem<UiRenderSystem>();
  if (!world.GetSystem<UiEventSystem>()) {
    auto* ev = world.AddSystem<UiEventSystem>(world);
    if (InputSystem* in = world.GetSystem<InputSystem>()) ev->Connect(in);
  }
}

}  // namespace eng
