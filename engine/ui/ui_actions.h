#pragma once
// Handlers that scenes bind to buttons and toggles by name: an object and a registered action such as
// "InfoPopup.PopupClose". Game code registers the actions it offers at start-up.
#include <functional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {


struct UiAction {
  Ref<Object> target;
  std::string action;
  std::string argument;  // passed to the action as text (a scene name, an id)

  static void Declare(FieldTable<UiAction>& t) {
    t.Add("target", &UiAction::target);
    t.Add("action", &UiAction::action);
    t.Add("argument", &UiAction::argument);
  }
};

class UiActions {
 public:
  using Handler = std::function<void(Object& target, const std::string& argument)>;
  static void Register(const std::string& name, Handler h);
  static bool Has(const std::string& name);
  // Runs the action on its target; an unset target or unknown action is logged with `who`.
  static void Run(const UiAction& a, const std::string& who);
};

}  // namespace eng
