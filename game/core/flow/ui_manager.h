#pragma once
// The scene's interface manager: the gate for all touch interaction, the heads-up display objects,
// and the reset-progress and skip-intro operations for authored buttons.
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "game/audio/ui_sfx_controller.h"
#include "game/core/singleton.h"

namespace beehive {

class UIManager : public Singleton<UIManager> {
  ENG_BEHAVIOUR(UIManager)
 public:
  bool isGameInteractionAllowed = true;
  eng::Ref<UISfxController> uiSfxController;
  eng::Ref<eng::Canvas> hud;
  eng::Ref<eng::Object> hudTopBtns;
  eng::Ref<eng::Object> hudBottomBtns;
  eng::Ref<eng::Object> clueBtn;
  eng::Ref<eng::Object> puzzleUnlockPointsBtn;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("isGameInteractionAllowed", &UIManager::isGameInteractionAllowed);
    t.Add("uiSfxController", &UIManager::uiSfxController);
    t.Add("hud", &UIManager::hud);
    t.Add("hudTopBtns", &UIManager::hudTopBtns);
    t.Add("hudBottomBtns", &UIManager::hudBottomBtns);
    t.Add("clueBtn", &UIManager::clueBtn);
    t.Add("puzzleUnlockPointsBtn", &UIManager::puzzleUnlockPointsBtn);
  }

  void ResetProgress();
  void SkipIntro();
};

}  // namespace beehive
