/*
 * Routes the input system's pointer and confirm-button events to controls. A press hit-tests the
 * collected graphics and stores the control found under the pointer's id; later moves, the release
 * or a cancel of that pointer go to this stored control. Pointers that hold nothing drive the
 * single shared hover instead. Controls are kept as Refs and checked for null before use.
 */
#include "engine/ui/ui_event_system.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace eng {

UiEventSystem::~UiEventSystem() {
  // The saved pointer is used only if the world still returns the same input system; otherwise the
  // hooks are left alone.
  if (input_ && world_.GetSystem<InputSystem>() == input_) {
    input_->SetPointerInterceptor(nullptr);
    input_->onButtonEvent.Unsubscribe(buttons_);
  }
}

void UiEventSystem::BeginFrame(World& w) {
  // Tried every frame until an input system exists, then skipped.
  if (!input_)
    if (InputSystem* in = w.GetSystem<InputSystem>()) Connect(in);
}

void UiEventSystem::Connect(InputSystem* input) {
  input_ = input;
  if (!input_) return;
  input_->SetPointerInterceptor([this](const PointerEvent& e) { return Handle(e); });
  buttons_ = input_->onButtonEvent.Subscribe([this](const ButtonEvent& e) {
    const bool confirm = e.device == ButtonEvent::Keyboard ? (e.name == "Return" || e.name == "Enter" || e.name == "Keypad Enter")
                                                           : e.name == "South";
    if (e.down && confirm) SubmitSelected();
  });
}

bool UiEventSystem::Handle(const PointerEvent& e) {
  switch (e.phase) {
    case PointerEvent::Down: return PointerDown(e.screen, e.id);
    case PointerEvent::Move: PointerMove(e.screen, e.id); return false;
    case PointerEvent::Up: PointerUp(e.screen, e.id); return false;
    case PointerEvent::Cancel: PointerCancel(e.id); return false;
  }
  return false;
}

Graphic* UiEventSystem::RaycastGraphic(Vec2 screen) const {
  auto elements = CollectUi(world_, Camera::ScreenWidth(), Camera::ScreenHeight());
  // CollectUi lists elements in drawing order, so walking backwards meets the topmost first.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    // A fully faded group is invisible and lets pointers through.
    if (!it->graphic->raycastTarget || !it->group.blocksRaycasts || it->group.alpha <= 0) continue;
    // The inverse transform takes the point back to canvas units, so scaled or rotated elements
    // are tested against their plain rectangle.
    if (it->rect.Contains(it->toScreen.Inverse().Apply(screen))) return it->graphic;
  }
  return nullptr;
}

Selectable* UiEventSystem::RaycastControl(Vec2 screen) const {
  Graphic* g = RaycastGraphic(screen);
  // A topmost graphic without a control yields null even if a control lies beneath it, so such a
  // press isn't claimed.
  return g ? g->object().GetBehaviourInParent<Selectable>() : nullptr;
}

void UiEventSystem::SubmitSelected() {
  if (Selectable* s = selected_.get()) s->Submit();
}

bool UiEventSystem::PointerDown(Vec2 screen, long long id) {
  Selectable* s = RaycastControl(screen);
  if (!s) return false;
  pressed_[id] = s;
  selected_ = s;
  s->OnPointerDown();
  return true;
}

void UiEventSystem::PointerMove(Vec2 screen, long long id) {
  Selectable* over = RaycastControl(screen);
  if (auto it = pressed_.find(id); it != pressed_.end()) {
    // While held, a pointer affects only the control it pressed; others it passes over get no
    // highlight.
    if (Selectable* s = it->second.get()) (over == s) ? s->OnPointerEnter() : s->OnPointerExit();
    return;
  }
  if (hovered_.get() == over) return;
  if (Selectable* old = hovered_.get()) old->OnPointerExit();
  hovered_ = over;
  if (over) over->OnPointerEnter();
}

void UiEventSystem::PointerUp(Vec2 screen, long long id) {
  auto it = pressed_.find(id);
  if (it == pressed_.end()) return;
  Ref<Selectable> s = it->second;
  // Copied out and erased before the call, so click code that changes pressed_ can't invalidate
  // the iterator.
  pressed_.erase(it);
  if (s) s->OnPointerUp(RaycastControl(screen) == s.get());
}

void UiEventSystem::PointerCancel(long long id) {
  auto it = pressed_.find(id);
  if (it == pressed_.end()) return;
  Ref<Selectable> s = it->second;
  pressed_.erase(it);
  // Treated as a release outside: the pressed look is dropped and no click follows.
  if (s) s->OnPointerUp(false);
}

}  // namespace eng
