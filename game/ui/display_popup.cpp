/*
 * Runs a short sequence that waits, dims the screen through the overlay and then activates the
 * popup object. A UI action registered at static initialisation leads to OpenPopup, which starts
 * the sequence and keeps its handle in a member.
 */
#include "game/ui/display_popup.h"

#include "engine/core/object.h"
#include "engine/ui/ui_actions.h"
#include "game/ui/info_popup.h"
#include "game/ui/screen_overlay_fading.h"

namespace beehive {

ENG_REGISTER(DisplayPopup)

namespace {
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("DisplayPopup.OpenPopup", [](eng::Object& o, const std::string&) {
    if (auto* p = o.GetBehaviour<DisplayPopup>()) p->OpenPopup();
  });
  return true;
}();
}  // namespace

void DisplayPopup::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("screenOverlayCanvas", &DisplayPopup::screenOverlayCanvas);
  t.Add("infoPopup", &DisplayPopup::infoPopup);
}

void DisplayPopup::OpenPopup() { sequence_.Start(this, Open()); }

eng::Sequence DisplayPopup::Open() {
  // Unscaled time, so the wait also ends while the time scale is zero.
  co_await eng::WaitSecondsUnscaled(0.5f);
  if (screenOverlayCanvas) {
    // The game stays visible behind the popup.
    screenOverlayCanvas->fadeDuration = 1.0f;
    // Set before FadeOut so that the fade starts with these values.
    screenOverlayCanvas->fadeOutTo = 0.85f;
    screenOverlayCanvas->FadeOut();
  }
  if (infoPopup) infoPopup->object().SetActive(true);
}

}  // namespace beehive
