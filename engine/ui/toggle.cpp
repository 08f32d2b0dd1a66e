/*
 * Keeps the check visuals in step with isOn and reports changes, scene actions before
 * onValueChanged.
 */
#include "engine/ui/toggle.h"

#include "engine/core/object.h"

namespace eng {

ENG_REGISTER(Toggle)

void Toggle::ShowCheck() {
  if (Graphic* g = checkGraphic.get()) g->SetEnabled(isOn);
  if (Object* o = checkObject.get(); o && o->activeSelf() != isOn) o->SetActive(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowCheck();
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again notifies nobody.
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // Copied by value, so filling in the argument leaves the bound action's own argument empty for
  // the next change.
  for (UiAction a : onValueChangedActions) {
    if (a.argument.empty()) a.argument = on ? "true" : "false";
    UiActions::Run(a, Describe() + " field onValueChangedActions");
  }
  onValueChanged.Raise(on);
}

}  // namespace eng
