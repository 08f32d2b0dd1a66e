#pragma once
// The intro's start and end: swaps the menu's own camera for the cutscene's and back, then hands over to
// the chapter popup.
#include "engine/core/registry.h"
#include "game/core/intro_hooks.h"

namespace beehive {

class TarrowinIntroSignalReceiver : public IntroEndBase {
  ENG_BEHAVIOUR(TarrowinIntroSignalReceiver)
 public:
  eng::Ref<ChapterDisplayBase> mainMenuSceneManager;
  eng::Ref<eng::Object> cutsceneVisuals;
  eng::Ref<eng::Object> mainSceneCamera;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;

  void IntroStart();
  void IntroEnd() override;
};

}  // namespace beehive
