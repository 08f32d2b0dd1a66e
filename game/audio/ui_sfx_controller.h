/*
 * Holds the sound choice and volume for each interface event, with methods that take no arguments
 * so that a caller needs to know neither. The fields start with the UI_SFX value matching their
 * event and full volume 1, and Declare exposes them by name. Playback goes through the shared
 * SFXManager reference, which Start fills in.
 */
#pragma once
// Interface sounds for menus, popups and buttons: one UI sound and volume per kind of control.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

// A forward declaration is enough here because the header only names the type inside a Ref; the
// source file includes the full class before calling it.
class SFXManager;

class UISfxController : public eng::Behaviour {
  ENG_BEHAVIOUR(UISfxController)
 public:
  UI_SFX buttonSfxName = UI_SFX::Button;
  float buttonSfxVolume = 1;
  UI_SFX buttonCloseSfxName = UI_SFX::ButtonClose;
  float buttonCloseSfxVolume = 1;
  UI_SFX buttonBackSfxName = UI_SFX::ButtonBack;
  float buttonBackSfxVolume = 1;
  UI_SFX popupAchievementOpenSfxName = UI_SFX::PopupAchievementOpen;
  float popupAchievementOpenSfxVolume = 1;
  UI_SFX popupOpenSfxName = UI_SFX::PopupOpen;
  float popupOpenSfxVolume = 1;
  UI_SFX popupCloseSfxName = UI_SFX::PopupClose;
  float popupCloseSfxVolume = 1;
  UI_SFX toggleSfxName = UI_SFX::Toggle;
  float toggleSfxVolume = 1;
  UI_SFX menuItemAppearSfxName = UI_SFX::MenuItemAppear;
  float menuItemAppearSfxVolume = 1;
  UI_SFX menuItemDisappearSfxName = UI_SFX::MenuItemDisappear;
  float menuItemDisappearSfxVolume = 1;
  UI_SFX menuItemSelectSfxName = UI_SFX::MenuItemSelect;
  float menuItemSelectSfxVolume = 1;
  UI_SFX menuSettingsOpenSfxName = UI_SFX::MenuSettingsOpen;
  float menuSettingsOpenSfxVolume = 1;

  // Taken from the game manager on the first frame.
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;

  void PlayButtonSFX();
  void PlayButtonCloseSFX();
  void PlayButtonBackSFX();
  void PlayPopupAchievementOpenSFX();
  void PlayPopupOpenSFX();
  void PlayPopupCloseSFX();
  void PlayToggleSFX();
  void PlayMenuItemAppearSFX();
  void PlayMenuItemDisappearSFX();
  void PlayMenuItemSelectSFX();
  void PlayMenuSettingsOpenSFX();

 private:
  // Shared path of the public play methods; does nothing while sfxManager is empty.
  void Play(UI_SFX sound, float volume);
};

}  // namespace beehive
