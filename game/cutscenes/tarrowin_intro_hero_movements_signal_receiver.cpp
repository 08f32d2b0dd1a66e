/*
 * Moves the hero to the portal point when its signal arrives and speeds up its skeleton animation
 * to go with the move. Start finds the skeleton once, so the hero must be assigned by then for the
 * speed-up to work.
 */
#include "game/cutscenes/tarrowin_intro_hero_movements_signal_receiver.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"

namespace beehive {

ENG_REGISTER(TarrowinIntroHeroMovementsSignalReceiver)

void TarrowinIntroHeroMovementsSignalReceiver::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("heroPortalPoint", &TarrowinIntroHeroMovementsSignalReceiver::heroPortalPoint);
  t.Add("hero", &TarrowinIntroHeroMovementsSignalReceiver::hero);
  t.Add("moveTime", &TarrowinIntroHeroMovementsSignalReceiver::moveTime);
  t.Add("heroSpeed", &TarrowinIntroHeroMovementsSignalReceiver::heroSpeed);
}

void TarrowinIntroHeroMovementsSignalReceiver::Awake() {
  Register("HeroMoveToPortal", [this] { HeroMoveToPortal(); });
}

void TarrowinIntroHeroMovementsSignalReceiver::Start() {
  // If no skeleton is found the handle stays empty, and the walk still happens at the animation's
  // normal speed.
  if (hero) heroSkeleton = hero->GetBehaviourInChildren<eng::SkeletonAnimation>(true);
}

void TarrowinIntroHeroMovementsSignalReceiver::HeroMoveToPortal() {
  if (!hero || !heroPortalPoint) {
    eng::log::Warning("TarrowinIntroHeroMovementsSignalReceiver on " + object().name + ": hero or portal point not set");
    return;
  }
  // At 1.5 a step cycle of 0.6 s takes 0.4 s. The move lasts moveTime whatever the distance, so
  // changing moveTime or the portal point changes the ground speed and heroSpeed may need
  // retuning.
  if (heroSkeleton) heroSkeleton->timeScale = heroSpeed;
  // A second signal starts a second walk rather than cutting the first one short.
  eng::tween::Move(*hero, heroPortalPoint->position(), moveTime);
}

}  // namespace beehive
