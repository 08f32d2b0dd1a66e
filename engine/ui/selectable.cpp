/*
 * Turns pointer calls into a look and, on release, a click. The handlers update the pressed and
 * hovered flags, then have RefreshLook recompute the state and tint, passing back the group flag
 * it last stored.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

void Selectable::OnEnable() { world().Enlist<Selectable>(*this); }
void Selectable::OnDisable() { world().Delist<Selectable>(*this); }

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().GetBehaviour<Graphic>();
}

void Selectable::OnPointerDown() {
  pressed_ = true;
  hovered_ = true;
  RefreshLook(groupInteractable_);
}
void Selectable::OnPointerEnter() {
  hovered_ = true;
  RefreshLook(groupInteractable_);
}
void Selectable::OnPointerExit() {
  hovered_ = false;
  RefreshLook(groupInteractable_);
}
void Selectable::OnPointerUp(bool inside) {
  // Decided before pressed_ is cleared below, because a click needs the earlier press.
  bool click = pressed_ && inside && IsInteractable() && IsActiveAndEnabled();
  pressed_ = false;
  hovered_ = inside;
  RefreshLook(groupInteractable_);
  // Comes last, so the flags and tint are settled before click handlers run.
  if (click) OnClick();
}

void Selectable::RefreshLook(bool groupInteractable) {
  groupInteractable_ = groupInteractable;
  if (!IsInteractable()) state_ = State::Disabled;
  else if (pressed_ && hovered_) state_ = State::Pressed;
  else if (hovered_) state_ = State::Highlighted;
  else state_ = State::Normal;
  Graphic* g = graphic();
  if (!g) return;
  switch (state_) {
    case State::Normal: g->stateTint = normalColor; break;
    case State::Highlighted: g->stateTint = highlightedColor; break;
    case State::Pressed: g->stateTint = pressedColor; break;
    case State::Disabled: g->stateTint = disabledColor; break;
  }
}

std::string Selectable::Describe() const { return Type().name + " on " + object().Path(); }

}  // namespace eng
