#pragma once
// An on/off control: a click flips isOn, shows or hides its check graphic and reports the new value.
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace eng {

class Toggle : public Selectable {
  ENG_BEHAVIOUR(Toggle)
 public:
  bool isOn = true;
  Ref<Graphic> checkGraphic;  // shown while on
  Ref<Object> checkObject;    // shown while on, with everything below it (a knob, a word)
  Signal<bool> onValueChanged;
  std::vector<UiAction> onValueChangedActions;  // bound in the scene; the argument gets "true"/"false" when empty

  static void Declare(FieldTable<Behaviour>& t) {
    Selectable::Declare(t);
    t.Add("isOn", &Toggle::isOn);
    t.Add("checkGraphic", &Toggle::checkGraphic);
    t.Add("checkObject", &Toggle::checkObject);
    t.Add("onValueChangedActions", &Toggle::onValueChangedActions);
  }

  void SetIsOn(bool on);  // notifies when the value changes
  void SetIsOnWithoutNotify(bool on);
  void Awake() override { ShowCheck(); }

 protected:
  void OnClick() override { SetIsOn(!isOn); }

 private:
  void ShowCheck();
};

}  // namespace eng
