#include "game/audio/achievement_sfx_controller.h"

#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/flow/game_manager.h"

namespace beehive {

ENG_REGISTER(AchievementSfxController)

void AchievementSfxController::Start() {
  if (GameManager* gm = GameManager::instance(); gm && gm->sfxManager) sfxManager = gm->sfxManager;
  if (!sfxManager) {
    eng::log::Warning("AchievementSfxController on '" + object().name + "': SFXManager not found");
    return;
  }
  sfxManager->PlayPuzzleActionsSFX(sfxNameAchievementUnlocked, volumePointCollected, pitchPointCollected, 0, false);
}

}  // namespace beehive
