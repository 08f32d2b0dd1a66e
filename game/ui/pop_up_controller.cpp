/*
 * Shows a given popup together with the shared overlay, remembers it as the active one and blocks
 * game interaction.
 */
#include "game/ui/pop_up_controller.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(PopUpController)

void PopUpController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("overlay", &PopUpController::overlay);
  t.Add("infoPopUp", &PopUpController::infoPopUp);
  t.Add("confirmationPopUp", &PopUpController::confirmationPopUp);
  t.Add("achievementPopUp", &PopUpController::achievementPopUp);
  t.Add("chapterWaxmoorPopup", &PopUpController::chapterWaxmoorPopup);
}

void PopUpController::DisplayPopUp(eng::Object* popUp) {
  // Returns before the overlay and the interaction lock are touched, so a missing popup cannot
  // block the game.
  if (!popUp) {
    eng::log::Warning("PopUpController on " + object().name + ": no popup to display");
    return;
  }
  _activePopUp = popUp;
  popUp->SetActive(true);
  if (overlay) overlay->SetActive(true);
  // Stays in force until other code lifts it, as InfoPopup::PopupClose does.
  services::SetGameInteractionAllowed(false);
}

}  // namespace beehive
