#pragma once
// Dorur's cutscene plugs the toggle switch's activator: announces it as placed.
#include "engine/core/registry.h"
#include "engine/timeline/signal_receiver.h"

namespace beehive {

class SwitchActivatorController;

class BeehiveShaftSwitchActivetorSignalReceiver : public eng::SignalReceiver {
  ENG_BEHAVIOUR(BeehiveShaftSwitchActivetorSignalReceiver)
 public:
  eng::Ref<SwitchActivatorController> switchActivatorController;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;
  void ActivateSwitch();
};

}  // namespace beehive
