/*
 * Responds to a popup's button through a registered UI action. HidePopup starts the overlay fade
 * and the closing sequence side by side; neither waits for the other.
 */
#include "game/ui/ui_button_action_behaviour.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/ui_actions.h"
#include "game/ui/info_popup.h"
#include "game/ui/screen_overlay_fading.h"

namespace beehive {

ENG_REGISTER(UIButtonActionBehaviour)

namespace {
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("UIButtonActionBehaviour.HidePopup", [](eng::Object& o, const std::string&) {
    if (auto* b = o.GetBehaviour<UIButtonActionBehaviour>()) b->HidePopup();
  });
  return true;
}();
}  // namespace

void UIButtonActionBehaviour::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("canvasOverlay", &UIButtonActionBehaviour::canvasOverlay);
  t.Add("infoPopup", &UIButtonActionBehaviour::infoPopup);
}

void UIButtonActionBehaviour::HidePopup() {
  // FadeIn takes the overlay to alpha 0, and the end of that fade allows game interaction again.
  if (canvasOverlay) canvasOverlay->FadeIn();
  sequence_.Start(this, Hide());
  eng::log::Message("Continue btn clicked");
}

eng::Sequence UIButtonActionBehaviour::Hide() {
  // The local reference makes sure the popup switched off after the wait is the one that was
  // closed, even if the field changes.
  eng::Ref<InfoPopup> popup = infoPopup;
  if (popup) popup->PopupClose();
  // Unscaled time lets the wait run out even while game time is stopped.
  co_await eng::WaitSecondsUnscaled(0.5f);
  if (popup) popup->object().SetActive(false);
}

}  // namespace beehive
