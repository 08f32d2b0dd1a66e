#pragma once
// Plays the achievement sound when an achievement display appears.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class AchievementSfxController : public eng::Behaviour {
  ENG_BEHAVIOUR(AchievementSfxController)
 public:
  PuzzleActionsSFX sfxNameAchievementUnlocked = PuzzleActionsSFX::PuzzleItemPops;
  float volumePointCollected = 1;
  float pitchPointCollected = 1;
  // Taken from the game manager on the first frame.
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("sfxNameAchievementUnlocked", &AchievementSfxController::sfxNameAchievementUnlocked);
    t.Add("volumePointCollected", &AchievementSfxController::volumePointCollected);
    t.Add("pitchPointCollected", &AchievementSfxController::pitchPointCollected);
  }

  void Start() override;
};

}  // namespace beehive
