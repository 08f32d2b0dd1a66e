/*
 * Runs the settings menu as two timed sequences plus a few immediate page switches. UI actions
 * reach the behaviour by name; ShowMenu and HideMenu start Open and Close on the shared sequence_
 * handle, while SelectMenu, GetActiveMenu and GoBack swap pages at once. _activeMenu carries the
 * chosen sub-page from GetActiveMenu to GoBack, so a page has to be recorded there for GoBack to
 * hide it.
 */
#include "game/ui/ui_menu_settings.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_actions.h"
#include "game/audio/ui_sfx_controller.h"
#include "game/core/services.h"
#include "game/persistence/game_settings.h"
#include "game/ui/ui_tweener.h"

namespace beehive {

ENG_REGISTER(UIMenuSettings)

namespace {
[[maybe_unused]] const bool kActions = [] {
  auto bind = [](const char* name, void (UIMenuSettings::*op)()) {
    eng::UiActions::Register(name, [op](eng::Object& o, const std::string&) {
      if (auto* m = o.GetBehaviour<UIMenuSettings>()) (m->*op)();
    });
  };
  bind("UIMenuSettings.ShowMenu", &UIMenuSettings::ShowMenu);
  bind("UIMenuSettings.HideMenu", &UIMenuSettings::HideMenu);
  bind("UIMenuSettings.SelectMenu", &UIMenuSettings::SelectMenu);
  bind("UIMenuSettings.GoBack", &UIMenuSettings::GoBack);
  // The argument names the sub-page by its path from the settings object.
  eng::UiActions::Register("UIMenuSettings.GetActiveMenu", [](eng::Object& o, const std::string& page) {
    if (auto* m = o.GetBehaviour<UIMenuSettings>()) m->GetActiveMenu(o.Find(page));
  });
  return true;
}();

UITweener* TweenerOf(eng::Object* o) { return o ? o->GetBehaviour<UITweener>() : nullptr; }
}  // namespace

void UIMenuSettings::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("menu", &UIMenuSettings::menu);
  t.Add("btnClose", &UIMenuSettings::btnClose);
  t.Add("btnBack", &UIMenuSettings::btnBack);
  t.Add("preferences", &UIMenuSettings::preferences);
  t.Add("gameSettings", &UIMenuSettings::gameSettings);
  t.Add("panelToHide", &UIMenuSettings::panelToHide);
  t.Add("panelHideDelay", &UIMenuSettings::panelHideDelay);
}

void UIMenuSettings::ShowMenu() { sequence_.Start(this, Open()); }

void UIMenuSettings::HideMenu() { sequence_.Start(this, Close()); }

eng::Sequence UIMenuSettings::Open() {
  // Unscaled waits keep the menu working while game time is stopped. With the default delay of
  // 1.0, the menu appears at 1.0 s, and the panel goes and game input is blocked at 1.3 s.
  co_await eng::WaitSecondsUnscaled(panelHideDelay);
  if (UISfxController* sfx = services::UiSfx()) sfx->PlayMenuSettingsOpenSFX();
  if (menu) {
    menu->SetActive(true);
    UITweener* tw = TweenerOf(menu.get());
    // With showWhenEnabled set, SetActive above has already started the animation through
    // OnEnable, so calling Show as well would start it twice.
    if (tw && !tw->showWhenEnabled) tw->Show();
  }
  co_await eng::WaitSecondsUnscaled(0.3f);
  if (panelToHide) panelToHide->SetActive(false);
  if (preferences) preferences->SetActive(true);
  services::SetGameInteractionAllowed(false);
}

eng::Sequence UIMenuSettings::Close() {
  UITweener* tw = TweenerOf(menu.get());
  float wait = tw ? tw->duration : 0.f;
  // Disable deactivates the menu itself once its animation ends; without a tweener the menu goes
  // at once and the wait below is zero.
  if (tw && menu->activeSelf()) tw->Disable();
  else if (menu) menu->SetActive(false);
  if (preferences) preferences->SetActive(false);
  co_await eng::WaitSecondsUnscaled(wait);
  if (panelToHide) panelToHide->SetActive(true);
  services::SetGameInteractionAllowed(true);
}

void UIMenuSettings::SelectMenu() {
  if (btnClose) btnClose->SetActive(false);
  if (btnBack) btnBack->SetActive(true);
  if (UITweener* tw = TweenerOf(preferences.get())) tw->Disable();
  else if (preferences) preferences->SetActive(false);
}

void UIMenuSettings::GetActiveMenu(eng::Object* subPage) {
  // A null page clears the record, leaving GoBack no sub-page to hide.
  _activeMenu = subPage;
  if (subPage) subPage->SetActive(true);
}

void UIMenuSettings::GoBack() {
  if (btnBack) btnBack->SetActive(false);
  if (btnClose) btnClose->SetActive(true);
  if (_activeMenu) _activeMenu->SetActive(false);
  // Reactivating the preferences replays their opening animation if their tweener has
  // showWhenEnabled set.
  if (preferences) preferences->SetActive(true);
}

}  // namespace beehive
