/*
 * Holds a button's id and click sound settings, and plays that sound when the registered UI action
 * names it. The sound manager is taken from the services and kept for later presses.
 */
#include "game/ui/in_game_btn.h"

#include "engine/core/object.h"
#include "engine/ui/ui_actions.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(InGameBtn)

namespace {
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("InGameBtn.PlaytoggleSwitchClickSFX", [](eng::Object& o, const std::string&) {
    if (auto* b = o.GetBehaviour<InGameBtn>()) b->PlaytoggleSwitchClickSFX();
  });
  return true;
}();
}  // namespace

void InGameBtn::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &InGameBtn::id);
  t.Add("toggleSwitchClickSfxName", &InGameBtn::toggleSwitchClickSfxName);
  t.Add("toggleSwitchClickSfxVolume", &InGameBtn::toggleSwitchClickSfxVolume);
  t.Add("toggleSwitchClickSfxPitch", &InGameBtn::toggleSwitchClickSfxPitch);
}

void InGameBtn::Start() {
  if (!sfxManager) sfxManager = services::Sfx();
}

void InGameBtn::PlaytoggleSwitchClickSFX() {
  // Looked up again because the service may not have been there at Start; if it is still absent,
  // the press stays silent.
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager)
    sfxManager->PlayMechSFX(toggleSwitchClickSfxName, toggleSwitchClickSfxVolume, toggleSwitchClickSfxPitch);
}

}  // namespace beehive
