#pragma once
// A pressable control that runs its click callbacks and scene-bound actions on a complete click.
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace eng {

class Button : public Selectable {
  ENG_BEHAVIOUR(Button)
 public:
  Signal<> onClick;
  std::vector<UiAction> onClickActions;  // bound in the scene

  static void Declare(FieldTable<Behaviour>& t) {
    Selectable::Declare(t);
    t.Add("onClickActions", &Button::onClickActions);
  }
  // Runs the click as if the player had pressed it (ignores interactable).
  void Press();

 protected:
  void OnClick() override { Press(); }
};

}  // namespace eng
