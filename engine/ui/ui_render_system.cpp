#include "engine/ui/ui_render_system.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_layout.h"

namespace eng {

void UiRenderSystem::LateUpdate(World& world) {
  for (const UiElement& e : CollectUi(world, Camera::ScreenWidth(), Camera::ScreenHeight()))
    for (Selectable* s : e.graphic->object().GetBehaviours<Selectable>()) s->RefreshLook(e.group.interactable);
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
