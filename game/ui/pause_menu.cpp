/*
 * Routes the back key and the menu buttons through one small state: whether the game is paused and
 * which time scale it had before. OnButton filters events and passes presses to Back, which picks
 * the action by what is open. Registered UI actions call the same public methods directly, so
 * Pause and Resume guard against repeated calls themselves. Leaving by settings, by quitting to
 * the menu or by being disabled goes through Resume, which restores time.
 */
#include "game/ui/pause_menu.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/ui/ui_actions.h"
#include "game/audio/ui_sfx_controller.h"
#include "game/core/services.h"
#include "game/ui/ui_menu_settings.h"

namespace beehive {

ENG_REGISTER(PauseMenu)

namespace {
[[maybe_unused]] const bool kActions = [] {
  // Wraps a member function pointer so that each action finds the PauseMenu on the object it is
  // invoked on; an object without one ignores the action.
  auto bind = [](const char* name, void (PauseMenu::*op)()) {
    eng::UiActions::Register(name, [op](eng::Object& o, const std::string&) {
      if (auto* p = o.GetBehaviour<PauseMenu>()) (p->*op)();
    });
  };
  bind("PauseMenu.Pause", &PauseMenu::Pause);
  bind("PauseMenu.Resume", &PauseMenu::Resume);
  bind("PauseMenu.OpenSettings", &PauseMenu::OpenSettings);
  bind("PauseMenu.QuitToMenu", &PauseMenu::QuitToMenu);
  bind("PauseMenu.AskToQuit", &PauseMenu::AskToQuit);
  bind("PauseMenu.CancelQuit", &PauseMenu::CancelQuit);
  bind("PauseMenu.QuitGame", &PauseMenu::QuitGame);
  return true;
}();

void Click() {
  if (UISfxController* sfx = services::UiSfx()) sfx->PlayButtonSFX();
}
}  // namespace

void PauseMenu::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("pausePanel", &PauseMenu::pausePanel);
  t.Add("quitConfirmation", &PauseMenu::quitConfirmation);
  t.Add("settingsMenu", &PauseMenu::settingsMenu);
  t.Add("mainMenuScene", &PauseMenu::mainMenuScene);
}

bool PauseMenu::IsBackButton(const eng::ButtonEvent& e) {
  if (e.device == eng::ButtonEvent::Keyboard) return e.name == "Escape" || e.name == "AC Back";
  return e.name == "Back" || e.name == "Start";
}

void PauseMenu::OnEnable() {
  // The connection ends by itself when this behaviour is disabled.
  if (eng::InputSystem* input = eng::InputSystem::Current())
    input->onButtonEvent.Subscribe(this, &PauseMenu::OnButton);
}

// Without this, disabling the menu during a pause would leave the time scale at zero.
void PauseMenu::OnDisable() {
  if (paused_) Resume();
}

void PauseMenu::OnButton(const eng::ButtonEvent& e) {
  // Only the press counts; acting on the release too would open and close the panel with one tap.
  if (e.down && IsBackButton(e)) Back();
}

bool PauseMenu::InMainMenu() const {
  // Asks whether the menu scene can be found by name, not whether it is the active one. An unset
  // scene field means never in the main menu.
  return mainMenuScene.IsSet() && world().GetSceneByName(mainMenuScene.SceneName()) != nullptr;
}

bool PauseMenu::SettingsOpen() const {
  return settingsMenu && settingsMenu->menu && settingsMenu->menu->activeSelf();
}

// The order sets the priority: open settings come first, then the quit question in the main menu,
// and only then pausing.
void PauseMenu::Back() {
  if (SettingsOpen()) {
    settingsMenu->HideMenu();
    return;
  }
  if (InMainMenu()) {
    if (quitConfirmation && quitConfirmation->activeSelf()) CancelQuit();
    else AskToQuit();
    return;
  }
  if (paused_) Resume();
  else Pause();
}

void PauseMenu::Pause() {
  // A second call must not get through: it would save the zero time scale as the one to restore.
  if (paused_ || InMainMenu()) return;
  paused_ = true;
  timeScaleBefore_ = world().time.timeScale;
  world().time.timeScale = 0;
  if (pausePanel) pausePanel->SetActive(true);
  services::SetGameInteractionAllowed(false);
  Click();
  eng::log::Message("Game paused");
}

void PauseMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  // A scale of 0.5 comes back as 0.5, but a saved 0 becomes 1 so that resuming does set time
  // going.
  world().time.timeScale = timeScaleBefore_ > 0 ? timeScaleBefore_ : 1;
  if (pausePanel) pausePanel->SetActive(false);
  services::SetGameInteractionAllowed(true);
  Click();
  eng::log::Message("Game resumed");
}

void PauseMenu::OpenSettings() {
  // The settings menu stops touches on its own; the game goes on behind it.
  Resume();
  if (settingsMenu) settingsMenu->ShowMenu();
}

void PauseMenu::QuitToMenu() {
  // Has to come before the next call, because resuming allows interaction again and the change of
  // scene needs it blocked. When not paused, it does nothing.
  Resume();
  services::SetGameInteractionAllowed(false);
  services::SetReturningToMainMenu();
  if (!services::LoadLevel(mainMenuScene)) eng::log::Warning("PauseMenu: no game manager to change to the menu");
}

void PauseMenu::AskToQuit() {
  if (quitConfirmation) quitConfirmation->SetActive(true);
  Click();
}

void PauseMenu::CancelQuit() {
  if (quitConfirmation) quitConfirmation->SetActive(false);
  Click();
}

void PauseMenu::QuitGame() {
  eng::log::Message("Quit requested");
  world().RequestQuit();
}

}  // namespace beehive
