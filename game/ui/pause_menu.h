#pragma once
// The back key (Escape, a gamepad's Back or Start, a phone's back key): in a level it opens the pause
// panel over the game, with game time stopped; in the main menu it asks before quitting; over an open
// settings menu it closes the menu.
#include <string>

#include "engine/core/registry.h"
#include "game/core/scene_field.h"

namespace eng {
class Object;
struct ButtonEvent;
}  // namespace eng

namespace beehive {

class UIMenuSettings;

class PauseMenu : public eng::Behaviour {
  ENG_BEHAVIOUR(PauseMenu)
 public:
  eng::Ref<eng::Object> pausePanel;
  eng::Ref<eng::Object> quitConfirmation;  // the main menu's "quit the game?" question
  eng::Ref<UIMenuSettings> settingsMenu;
  SceneField mainMenuScene;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void OnEnable() override;
  void OnDisable() override;

  // What the back key does now.
  void Back();
  void Pause();
  void Resume();
  void OpenSettings();
  void QuitToMenu();
  void AskToQuit();
  void CancelQuit();
  void QuitGame();

  bool IsPaused() const { return paused_; }
  // True for the names the back key has on keyboards, pads and phones.
  static bool IsBackButton(const eng::ButtonEvent& e);

 private:
  void OnButton(const eng::ButtonEvent& e);
  bool InMainMenu() const;
  bool SettingsOpen() const;
  bool paused_ = false;
  float timeScaleBefore_ = 1;
};

}  // namespace beehive
