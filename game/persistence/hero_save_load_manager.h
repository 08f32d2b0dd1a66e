#pragma once
// Copies the hero's position and level-crossing flag into its save record and applies a loaded one:
// the restored hero stands two units to the right of the saved point. Lives on the hero; without a
// HeroStateManager beside it, it only keeps the record.
#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/hero_save_data.h"

namespace beehive {

class HeroSaveLoadManager : public Singleton<HeroSaveLoadManager> {
  ENG_BEHAVIOUR(HeroSaveLoadManager)
 public:
  static constexpr float kRestoreOffsetX = 2.0f;

  HeroSaveData record;

  void Save(HeroSaveData& data);
  void Load(const HeroSaveData& data);
};

}  // namespace beehive
