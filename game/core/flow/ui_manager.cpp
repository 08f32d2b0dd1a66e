/*
 * Connects the current UIManager to code that does not hold it: named actions for authored buttons
 * and lookup functions in Services. Both sets are registered during static initialisation and
 * fetch the instance on each call, so they follow whichever manager is current. Without one, the
 * actions do nothing and the lookups give null.
 */
#include "game/core/flow/ui_manager.h"

#include "engine/log/log.h"
#include "engine/ui/ui_actions.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/main_menu_scene_manager.h"
#include "game/core/services.h"

namespace beehive {

namespace {
// Authored buttons bind these by name.
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("UIManager.ResetProgress", [](eng::Object&, const std::string&) {
    if (UIManager* ui = UIManager::instance()) ui->ResetProgress();
  });
  eng::UiActions::Register("UIManager.SkipIntro", [](eng::Object&, const std::string&) {
    if (UIManager* ui = UIManager::instance()) ui->SkipIntro();
  });
  return true;
}();

[[maybe_unused]] const bool kServices = [] {
  Services().interactionAllowed = []() -> bool* {
    // Returns the address of the live flag, so a caller can change it as well as read it. Null
    // means there is no manager, which differs from a flag that is false. The pointer must not be
    // kept beyond the manager's life.
    UIManager* ui = UIManager::instance();
    return ui ? &ui->isGameInteractionAllowed : nullptr;
  };
  Services().uiSfx = []() -> UISfxController* {
    UIManager* ui = UIManager::instance();
    // Null covers both a missing manager and a reference that is not set; the object lookups below
    // work the same way.
    return ui ? ui->uiSfxController.get() : nullptr;
  };
  Services().hudTopBtns = []() -> eng::Object* {
    UIManager* ui = UIManager::instance();
    return ui ? ui->hudTopBtns.get() : nullptr;
  };
  Services().hudBottomBtns = []() -> eng::Object* {
    UIManager* ui = UIManager::instance();
    return ui ? ui->hudBottomBtns.get() : nullptr;
  };
  Services().clueBtn = []() -> eng::Object* {
    UIManager* ui = UIManager::instance();
    return ui ? ui->clueBtn.get() : nullptr;
  };
  Services().puzzleUnlockPointsBtn = []() -> eng::Object* {
    UIManager* ui = UIManager::instance();
    return ui ? ui->puzzleUnlockPointsBtn.get() : nullptr;
  };
  Services().interfaceManager = []() -> eng::Object* {
    UIManager* ui = UIManager::instance();
    return ui ? &ui->object() : nullptr;
  };
  return true;
}();
}  // namespace

ENG_REGISTER(UIManager)

void UIManager::ResetProgress() {
  if (GameManager* gm = GameManager::instance()) gm->StartNewGame();
  else eng::log::Error("UIManager.ResetProgress: no GameManager");
  eng::log::Message("Progress reset");
}

void UIManager::SkipIntro() {
  MainMenuSceneManager* menu = MainMenuSceneManager::instance();
  // The intro belongs to the main menu, so elsewhere this only warns. Where a receiver exists,
  // skipping goes through its IntroEnd.
  if (!menu || !menu->introSignalReceiver) {
    eng::log::Warning("UIManager.SkipIntro: there is no main menu intro to skip");
    return;
  }
  menu->introSignalReceiver->IntroEnd();
}

}  // namespace beehive
