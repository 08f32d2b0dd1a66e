/*
 * Turns parameterless calls, one per kind of interface event, into one-shot UI sounds. Each public
 * play method pairs its own sound field with its own volume field and hands both to Play, which
 * forwards them to the SFXManager. Declare lists these pairs as fields under their own names, so a
 * sound or its volume can be changed as data. Start must have found the manager first, unless the
 * reference was set some other way; until then each call is silent.
 */
#include "game/audio/ui_sfx_controller.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(UISfxController)

void UISfxController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("buttonSfxName", &UISfxController::buttonSfxName);
  t.Add("buttonSfxVolume", &UISfxController::buttonSfxVolume);
  t.Add("buttonCloseSfxName", &UISfxController::buttonCloseSfxName);
  t.Add("buttonCloseSfxVolume", &UISfxController::buttonCloseSfxVolume);
  t.Add("buttonBackSfxName", &UISfxController::buttonBackSfxName);
  t.Add("buttonBackSfxVolume", &UISfxController::buttonBackSfxVolume);
  t.Add("popupAchievementOpenSfxName", &UISfxController::popupAchievementOpenSfxName);
  t.Add("popupAchievementOpenSfxVolume", &UISfxController::popupAchievementOpenSfxVolume);
  t.Add("popupOpenSfxName", &UISfxController::popupOpenSfxName);
  t.Add("popupOpenSfxVolume", &UISfxController::popupOpenSfxVolume);
  t.Add("popupCloseSfxName", &UISfxController::popupCloseSfxName);
  t.Add("popupCloseSfxVolume", &UISfxController::popupCloseSfxVolume);
  t.Add("toggleSfxName", &UISfxController::toggleSfxName);
  t.Add("toggleSfxVolume", &UISfxController::toggleSfxVolume);
  t.Add("menuItemAppearSfxName", &UISfxController::menuItemAppearSfxName);
  t.Add("menuItemAppearSfxVolume", &UISfxController::menuItemAppearSfxVolume);
  t.Add("menuItemDisappearSfxName", &UISfxController::menuItemDisappearSfxName);
  t.Add("menuItemDisappearSfxVolume", &UISfxController::menuItemDisappearSfxVolume);
  t.Add("menuItemSelectSfxName", &UISfxController::menuItemSelectSfxName);
  t.Add("menuItemSelectSfxVolume", &UISfxController::menuItemSelectSfxVolume);
  t.Add("menuSettingsOpenSfxName", &UISfxController::menuSettingsOpenSfxName);
  t.Add("menuSettingsOpenSfxVolume", &UISfxController::menuSettingsOpenSfxVolume);
}

// A manager from services replaces the reference held here, while a null result leaves an earlier
// one in place. The warning therefore appears only when neither source gave a manager, and the
// controller then stays mute without failing.
void UISfxController::Start() {
  if (SFXManager* sfx = services::Sfx()) sfxManager = sfx;
  if (!sfxManager) eng::log::Warning("UISfxController on '" + object().name + "': SFXManager not found");
}

// The enumerator's numeric value is the index into uiSFXsoundList, so the order of the lists must
// match the order of UI_SFX: value 2 plays a variant from the third list. Pitch 1, delay 0 and no
// loop are fixed here; only sound and volume vary.
void UISfxController::Play(UI_SFX sound, float volume) {
  if (sfxManager) sfxManager->PlayRandomClip(sfxManager->uiSFXsoundList, static_cast<int>(sound), volume, 1, 0, false);
}

void UISfxController::PlayButtonSFX() { Play(buttonSfxName, buttonSfxVolume); }
void UISfxController::PlayButtonCloseSFX() { Play(buttonCloseSfxName, buttonCloseSfxVolume); }
void UISfxController::PlayButtonBackSFX() { Play(buttonBackSfxName, buttonBackSfxVolume); }
void UISfxController::PlayPopupAchievementOpenSFX() { Play(popupAchievementOpenSfxName, popupAchievementOpenSfxVolume); }
void UISfxController::PlayPopupOpenSFX() { Play(popupOpenSfxName, popupOpenSfxVolume); }
void UISfxController::PlayPopupCloseSFX() { Play(popupCloseSfxName, popupCloseSfxVolume); }
void UISfxController::PlayToggleSFX() { Play(toggleSfxName, toggleSfxVolume); }
void UISfxController::PlayMenuItemAppearSFX() { Play(menuItemAppearSfxName, menuItemAppearSfxVolume); }
void UISfxController::PlayMenuItemDisappearSFX() { Play(menuItemDisappearSfxName, menuItemDisappearSfxVolume); }
void UISfxController::PlayMenuItemSelectSFX() { Play(menuItemSelectSfxName, menuItemSelectSfxVolume); }
void UISfxController::PlayMenuSettingsOpenSFX() { Play(menuSettingsOpenSfxName, menuSettingsOpenSfxVolume); }

}  // namespace beehive
