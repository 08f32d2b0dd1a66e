/*
 * On Start, fetches the hero from the level scene manager, moves it to the spawn point and fades
 * the screen in. The level scene manager must already hold its hero by then.
 */
#include "game/core/flow/beehive_shaft_scene_manager.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

ENG_REGISTER(BeehiveShaftSceneManager)

void BeehiveShaftSceneManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("heroSpawnPoint", &BeehiveShaftSceneManager::heroSpawnPoint);
  t.Add("screenOverlayCanvas", &BeehiveShaftSceneManager::screenOverlayCanvas);
  t.Add("heroStateManager", &BeehiveShaftSceneManager::heroStateManager);
}

void BeehiveShaftSceneManager::Start() {
  if (!IsRegisteredInstance()) return;
  LevelSceneManager* level = LevelSceneManager::instance();
  eng::Object* hero = level ? level->heroObject.get() : nullptr;
  if (!hero) {
    eng::log::Warning("BeehiveShaftSceneManager on '" + object().name + "': the level has no hero object");
  } else {
    // The authored reference is replaced by the one on the hero actually in the level.
    heroStateManager = hero->GetBehaviour<HeroStateManager>();
    if (heroSpawnPoint) hero->SetPosition(heroSpawnPoint->position());
  }
  // Outside the hero check, so a level without a hero is still uncovered.
  if (screenOverlayCanvas) screenOverlayCanvas->FadeIn();
}

}  // namespace beehive
