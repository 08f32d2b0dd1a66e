/*
 * Runs a click: the scene-bound actions in list order, then the onClick callbacks.
 */
#include "engine/ui/button.h"

namespace eng {

ENG_REGISTER(Button)

void Button::Press() {
  for (const UiAction& a : onClickActions) UiActions::Run(a, Describe() + " field onClickActions");
  onClick.Raise();
}

}  // namespace eng
