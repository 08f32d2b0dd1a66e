/*
 * Plays an opening sound and arms the outside-tap catcher each time the popup is enabled.
 * PopupClose, reached through a registered UI action, undoes the interaction lock and the catcher.
 */
#include "game/ui/info_popup.h"

#include "engine/core/object.h"
#include "engine/ui/ui_actions.h"
#include "game/audio/ui_sfx_controller.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(InfoPopup)

namespace {
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("InfoPopup.PopupClose", [](eng::Object& o, const std::string&) {
    if (auto* p = o.GetBehaviour<InfoPopup>()) p->PopupClose();
  });
  return true;
}();
}  // namespace

void InfoPopup::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("isAchievementPopup", &InfoPopup::isAchievementPopup);
  t.Add("closeByTappingOutside", &InfoPopup::closeByTappingOutside);
  t.Add("closeByTappingOutsideActivator", &InfoPopup::closeByTappingOutsideActivator);
}

void InfoPopup::OnEnable() {
  if (UISfxController* sfx = services::UiSfx()) {
    if (isAchievementPopup) sfx->PlayPopupAchievementOpenSFX();
    else sfx->PlayPopupOpenSFX();
  }
  // Needs both the flag and the object; a popup without the flag leaves the catcher as it is.
  if (closeByTappingOutside && closeByTappingOutsideActivator) closeByTappingOutsideActivator->SetActive(true);
}

// Does not deactivate the popup's own object; it only hands interaction back and switches the
// catcher off, whatever the flag says.
void InfoPopup::PopupClose() {
  services::SetGameInteractionAllowed(true);
  if (closeByTappingOutsideActivator) closeByTappingOutsideActivator->SetActive(false);
}

}  // namespace beehive
