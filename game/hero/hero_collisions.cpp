/*
 * Turns the hero's contacts into poses, sounds and flags, chosen by the tag of what was touched.
 * Start fills in the links that both contact callbacks use; without a HeroStateManager they do
 * nothing. A pose set here does not switch the hero's state, so the current state keeps running
 * underneath it.
 */
#include "game/hero/hero_collisions.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

ENG_REGISTER(HeroCollisions)

void HeroCollisions::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("heroStateManager", &HeroCollisions::heroStateManager);
}

void HeroCollisions::Start() {
  // A link that is already set wins; the fallback looks only on this object.
  if (!heroStateManager) heroStateManager = object().GetBehaviour<HeroStateManager>();
  sfxManager = services::Sfx();
}

void HeroCollisions::OnCollisionEnter2D(const eng::Collision2D& c) {
  HeroStateManager* hero = heroStateManager.get();
  if (!hero) return;
  if (HeroStateManager::IsTagged(c, "Gate") || HeroStateManager::IsTagged(c, "Wall")) {
    hero->SetHeroCurrentAnimationState(HeroAnimationStates::Push);
    // Drops a walk request that no state has taken up yet: HeroIdle, HeroPush and HeroNope switch
    // to the walk when they find this flag set.
    hero->isMoving = false;
    if (!HeroStateManager::isOnPlatform && sfxManager) sfxManager->PlayHeroSFX(HeroSFX::Push, 1, 1);
  } else if (HeroStateManager::IsTagged(c, "RotatorHandle")) {
    hero->SetHeroCurrentAnimationState(HeroAnimationStates::Push);
    hero->isHanldeColliding = true;
    if (sfxManager) sfxManager->PlayHeroSFX(HeroSFX::Push, 1, 1);
  } else if (HeroStateManager::IsTagged(c, "Jump")) {
    if (sfxManager) sfxManager->PlayHeroSFX(HeroSFX::Jump, 1, 1);
    eng::log::Message("Jump detected");
  } else if (HeroStateManager::IsTagged(c, "Activator")) {
    if (sfxManager) sfxManager->PlayHeroSFX(HeroSFX::Surprised, 1, 1);
  }
}

void HeroCollisions::OnCollisionExit2D(const eng::Collision2D& c) {
  HeroStateManager* hero = heroStateManager.get();
  if (!hero) return;
  if (HeroStateManager::IsTagged(c, "Gate") || HeroStateManager::IsTagged(c, "Wall")) {
    // The Move pose reads touchPosition again, so the hero also turns towards its target here.
    hero->SetHeroCurrentAnimationState(HeroAnimationStates::Move);
  } else if (HeroStateManager::IsTagged(c, "RotatorHandle")) {
    hero->SetHeroCurrentAnimationState(HeroAnimationStates::Idle);
    hero->isHanldeColliding = false;
  }
}

}  // namespace beehive
