/*
 * Plays one achievement sound from Start through the shared SFXManager, which takes precedence
 * over a reference already set; with neither, it logs a warning and stays silent.
 */
#include "game/audio/achievement_sfx_controller.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(AchievementSfxController)

void AchievementSfxController::Start() {
  if (SFXManager* sfx = services::Sfx()) sfxManager = sfx;
  if (!sfxManager) {
    eng::log::Warning("AchievementSfxController on '" + object().name + "': SFXManager not found");
    return;
  }
  sfxManager->PlayPuzzleActionsSFX(sfxNameAchievementUnlocked, volumePointCollected, pitchPointCollected, 0, false);
}

}  // namespace beehive
