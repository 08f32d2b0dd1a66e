#pragma once
// Shows or hides the on-screen hero/companion control panel when the hub says so.
#include "engine/core/registry.h"

namespace beehive {

class InputUIPanelController : public eng::Behaviour {
  ENG_BEHAVIOUR(InputUIPanelController)
 public:
  eng::Ref<eng::Object> heroCompanionInputPanel;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  // The controller created last that still exists (the streamed interface's), or nullptr; for save
  // managers in scenes that cannot name it.
  static InputUIPanelController* Latest() { return latest_.get(); }

  void Awake() override;
  void ControlActivatorsPanelEnable(bool isActive);

 private:
  static inline eng::Ref<InputUIPanelController> latest_;
};

}  // namespace beehive
