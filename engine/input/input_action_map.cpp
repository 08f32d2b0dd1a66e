/*
 * Keeps the actions of one map: it creates them with a pointer back to the map, finds them by
 * exact name, and passes enabling and disabling on to each in the order they were added.
 */
#include "engine/input/input_action_map.h"

#include <stdexcept>

#include "engine/log/log.h"

namespace eng {

InputAction& InputActionMap::AddAction(const std::string& name, InputActionType type) {
  actions_.push_back(std::make_unique<InputAction>(name, type));
  actions_.back()->map_ = this;
  return *actions_.back();
}

InputAction& InputActionMap::FindAction(const std::string& name) {
  if (InputAction* a = TryFindAction(name)) return *a;
  std::string msg = "Cannot find action '" + name + "' in action map '" + name_ + "'";
  log::Error(msg);
  throw std::out_of_range(msg);
}

// When two actions share a name, the one added first is returned.
InputAction* InputActionMap::TryFindAction(const std::string& name) const {
  for (auto& a : actions_)
    if (a->name() == name) return a.get();
  return nullptr;
}

void InputActionMap::Enable() {
  for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
  for (auto& a : actions_) a->Disable();
}

bool InputActionMap::enabled() const {
  for (auto& a : actions_)
    if (a->enabled()) return true;
  return false;
}

}  // namespace eng
