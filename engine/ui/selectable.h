#pragma once
// Base of the pressable controls: interactable flag, pointer state, and the colour looks
// (normal, hover, pressed, disabled) applied to the target graphic.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_actions.h"

namespace eng {

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // default: a graphic on the same object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{1.0f, 0.95f, 0.82f, 1};
  Color pressedColor{0.85f, 0.70f, 0.45f, 1};
  Color disabledColor{0.75f, 0.72f, 0.66f, 0.5f};

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("interactable", &Selectable::interactable);
    t.Add("targetGraphic", &Selectable::targetGraphic);
    t.Add("normalColor", &Selectable::normalColor);
    t.Add("highlightedColor", &Selectable::highlightedColor);
    t.Add("pressedColor", &Selectable::pressedColor);
    t.Add("disabledColor", &Selectable::disabledColor);
  }

  enum class State { Normal, Highlighted, Pressed, Disabled };
  State state() const { return state_; }
  // Interactable here and in every canvas group above (as of the last refresh).
  bool IsInteractable() const { return interactable && groupInteractable_; }
  Graphic* graphic() const;

  // Called by the event system.
  virtual void OnPointerDown();
  virtual void OnPointerEnter();
  virtual void OnPointerExit();
  // inside: the release happened over the control.
  virtual void OnPointerUp(bool inside);
  // A key or pad confirm on the selected control: a click, when it can be clicked.
  void Submit() {
    if (IsInteractable() && IsActiveAndEnabled()) OnClick();
  }
  // Recomputes the look; groupInteractable comes from the canvas groups above.
  void RefreshLook(bool groupInteractable);

  // Enabled controls enlist themselves, so the looks are refreshed without walking every interface object.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A complete click: pressed and released over the control while interactable.
  virtual void OnClick() {}
  std::string Describe() const;

 private:
  State state_ = State::Normal;
  bool pressed_ = false, hovered_ = false, groupInteractable_ = true;
};

}  // namespace eng
