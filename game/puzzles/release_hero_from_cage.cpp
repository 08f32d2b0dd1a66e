/*
 * Frees the hero when the explode event arrives and bursts the cage a moment later. Start looks up
 * the hero and subscribes; ExplodeCage detaches and unlocks the hero at once and leaves the burst
 * to DestroyCage.
 */
#include "game/puzzles/release_hero_from_cage.h"

#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_input_manager.h"
#include "game/puzzles/cage_links.h"

namespace beehive {

ENG_REGISTER(ReleaseHeroFromCage)

void ReleaseHeroFromCage::Start() {
  if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();
  GameEvents::current()->onExplodeCage.Subscribe(this, &ReleaseHeroFromCage::ExplodeCage, eng::Until::Destroyed);
}

void ReleaseHeroFromCage::ExplodeCage() {
  if (isCageExploded) return;
  // Set before the work begins, so a repeated event returns above and cannot restart the burst.
  isCageExploded = true;
  // The hero may not have existed yet when Start ran, so look once more.
  if (!heroStateManager)
    if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();
  if (HeroStateManager* hero = heroStateManager.get()) {
    eng::Object& heroObject = hero->object();
    heroObject.SetParent(nullptr);
    heroObject.SetPosition(object().position());
    hero->isMovementLocked = false;
    if (hero->heroBody) hero->heroBody->SetBodyType(eng::BodyType::Dynamic);
  } else {
    eng::log::Error(object().name + ": ReleaseHeroFromCage: HeroStateManager not found");
  }
  // Actions are allowed again and the burst is started even when no hero was found.
  if (HeroInputManager* heroInput = HeroInputManager::instance()) heroInput->isHeroActionsAllowed = true;
  destroy_.Start(this, DestroyCage());
}

eng::Sequence ReleaseHeroFromCage::DestroyCage() {
  co_await eng::WaitSeconds(kExplodeDelay);
  if (!CageLinks::explodeObject || !CageLinks::explodeObject(object()))
    eng::log::Error(object().name + ": ReleaseHeroFromCage: ObjectExplode not found");
}

}  // namespace beehive
