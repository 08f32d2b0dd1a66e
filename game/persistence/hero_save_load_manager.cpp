/*
 * Keeps a hero record in step with the hero on the same object, in both directions.
 */
#include "game/persistence/hero_save_load_manager.h"

#include "engine/core/object.h"
#include "game/hero/hero_state_manager.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(HeroSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<HeroSaveLoadManager, HeroSaveData>();
}  // namespace

void HeroSaveLoadManager::Save(HeroSaveData& data) {
  if (HeroStateManager* hero = object().GetBehaviour<HeroStateManager>()) {
    record.Position = object().position();
    record.isEnteringNewLevel = hero->isEnteringNewLevel;
  }
  // Without a hero this hands back the record last loaded or saved.
  data = record;
}

void HeroSaveLoadManager::Load(const HeroSaveData& data) {
  record = data;
  HeroStateManager* hero = object().GetBehaviour<HeroStateManager>();
  if (!hero) return;
  // The offset goes to the object and not to the record: a saved x of 5 puts the hero at 7 while
  // record keeps 5. Depth is reset to 0.
  object().SetPosition({data.Position.x + kRestoreOffsetX, data.Position.y, 0.0f});
  hero->isEnteringNewLevel = data.isEnteringNewLevel;
}

}  // namespace beehive
