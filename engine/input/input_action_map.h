#pragma once
// A named group of input actions, enabled and disabled together.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_action.h"

namespace eng {

class InputActionAsset;

class InputActionMap {
 public:
  explicit InputActionMap(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  std::string id;
  InputActionAsset* asset() const { return asset_; }

  InputAction& AddAction(const std::string& name, InputActionType type);
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  // Throws std::out_of_range (and logs an error naming the action and the map) when missing.
  InputAction& FindAction(const std::string& name);
  // nullptr when missing.
  InputAction* TryFindAction(const std::string& name) const;

  void Enable();
  void Disable();
  // True when any of its actions is enabled.
  bool enabled() const;

 private:
  friend class InputActionAsset;
  std::string name_;
  InputActionAsset* asset_ = nullptr;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace eng
