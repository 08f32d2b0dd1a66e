// Hands the honey conveyor the belt's scrolling texture, the switch's click and the toggle switch's plug.
#include "engine/core/object.h"
#include "game/mechanisms/moving_texture_controller.h"
#include "game/mechanisms/toggle_switch_controller.h"
#include "game/puzzles/conveyor_links.h"
#include "game/ui/in_game_btn.h"

namespace beehive {
namespace {

// Fills three function slots of ConveyorLinks during static initialisation, so that a caller needs
// none of the behaviour types used here. Each slot looks its behaviour up on the object it is
// given at the time of the call. The first two return false when it is absent; the third returns
// nullopt, which keeps a missing toggle switch apart from one whose activator is off.
[[maybe_unused]] const bool kInstalled = [] {
  ConveyorLinks::movingTexture = [](eng::Object& o, bool run) {
    MovingTextureController* texture = o.GetBehaviour<MovingTextureController>();
    if (!texture) return false;
    if (run) texture->StartMovingTexture();
    else texture->StopMovingTexture();
    return true;
  };
  ConveyorLinks::playSwitchClick = [](eng::Object& o) {
    InGameBtn* button = o.GetBehaviour<InGameBtn>();
    if (button) button->PlaytoggleSwitchClickSFX();
    return button != nullptr;
  };
  ConveyorLinks::toggleSwitchActivatorEnabled = [](const eng::Object& o) -> std::optional<bool> {
    const ToggleSwitchController* toggle = o.GetBehaviour<ToggleSwitchController>();
    if (!toggle) return std::nullopt;
    return toggle->isActivatorEnabled;
  };
  return true;
}();

}  // namespace
}  // namespace beehive
