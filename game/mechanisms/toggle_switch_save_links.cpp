// Hands the toggle switch save manager its view of the shaft's toggle switch.
#include "engine/core/object.h"
#include "game/mechanisms/object_explode.h"
#include "game/mechanisms/toggle_switch_controller.h"
#include "game/persistence/saved_toggle_switch.h"
#include "game/puzzles/switch_activator_controller.h"

namespace beehive {
namespace {

// Installs, during static initialization, the function that gives the save code a view of an
// object's toggle switch, or nullopt if it has none. The flags are handed over as pointers to the
// live fields, so the view follows later changes and must not be used after the switch is
// destroyed.
[[maybe_unused]] const bool kInstalled = [] {
  ToggleSwitchSaveLinks::of = [](eng::Object& o) -> std::optional<SavedToggleSwitch> {
    ToggleSwitchController* toggle = o.GetBehaviour<ToggleSwitchController>();
    if (!toggle) return std::nullopt;
    SavedToggleSwitch view;
    view.isActivatorEnabled = &toggle->isActivatorEnabled;
    view.isSwitchToggled = &toggle->isSwitchToggled;
    view.isBeeReleased = &ToggleSwitchController::isBeeReleased;
    view.switchActivator = toggle->switchActivator.get();
    // The id keeps the view's default unless the piece exists and carries its controller.
    if (view.switchActivator)
      if (const auto* activator = view.switchActivator->GetBehaviour<SwitchActivatorController>())
        view.switchActivatorId = activator->id;
    view.toggleSwitch = toggle->toggleSwitch.get();
    // Without an ObjectExplode on the same object both burst members keep their defaults.
    if (ObjectExplode* burst = o.GetBehaviour<ObjectExplode>()) {
      view.shouldExplode = &burst->shouldExplode;
      view.objectToExplode = burst->objectToExplode.get();
    }
    view.flyCollider = toggle->flyCollider.get();
    return view;
  };
  return true;
}();

}  // namespace
}  // namespace beehive
