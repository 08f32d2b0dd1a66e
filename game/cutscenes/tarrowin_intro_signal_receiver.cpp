/*
 * Hides the menu's camera and main light while the intro plays, then brings both back, hides the
 * cutscene visuals and the bottom HUD buttons, and asks the menu to display its chapter. Awake
 * ties the two halves to their named signals.
 */
#include "game/cutscenes/tarrowin_intro_signal_receiver.h"

#include "engine/core/object.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(TarrowinIntroSignalReceiver)

void TarrowinIntroSignalReceiver::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("mainMenuSceneManager", &TarrowinIntroSignalReceiver::mainMenuSceneManager);
  t.Add("cutsceneVisuals", &TarrowinIntroSignalReceiver::cutsceneVisuals);
  t.Add("mainSceneCamera", &TarrowinIntroSignalReceiver::mainSceneCamera);
}

void TarrowinIntroSignalReceiver::Awake() {
  Register("IntroStart", [this] { IntroStart(); });
  Register("IntroEnd", [this] { IntroEnd(); });
}

void TarrowinIntroSignalReceiver::IntroStart() {
  if (mainSceneCamera) mainSceneCamera->SetActive(false);
  // The light is looked up at each signal, not kept in a field, and is skipped when there is none.
  if (eng::Object* light = services::MainCameraLight()) light->SetActive(false);
}

void TarrowinIntroSignalReceiver::IntroEnd() {
  if (cutsceneVisuals) cutsceneVisuals->SetActive(false);
  if (eng::Object* hud = services::HudBottomBtns()) hud->SetActive(false);
  // Nothing of the finish waits, so it runs right here (also when the receiver is hidden).
  if (mainSceneCamera) mainSceneCamera->SetActive(true);
  if (eng::Object* light = services::MainCameraLight()) light->SetActive(true);
  // Comes last, when the menu's camera and light are active again.
  if (mainMenuSceneManager) mainMenuSceneManager->DisplayChapter();
}

}  // namespace beehive
