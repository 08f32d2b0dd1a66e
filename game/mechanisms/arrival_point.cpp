/*
 * Parents the hero to this object on entry, so that it moves along, and on exit unparents it and
 * sets it down at its touchPosition with z = 0.
 */
#include "game/mechanisms/arrival_point.h"

#include "engine/core/object.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/mechanism_hero.h"

namespace beehive::mechanisms {

ENG_REGISTER(ArrivalPoint)

void ArrivalPoint::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!mech::IsHero(other)) return;
  heroStateManager = mech::HeroOf(other);
  if (heroStateManager) heroStateManager->object().SetParent(&object(), true);
}

void ArrivalPoint::OnTriggerExit2D(eng::Collider2D* other) {
  if (!mech::IsHero(other)) return;
  // The hero remembered on entry comes first; the collider is asked only when that reference is
  // empty.
  HeroStateManager* hero = heroStateManager ? heroStateManager.get() : mech::HeroOf(other);
  if (!hero) return;
  hero->object().SetParent(nullptr, true);
  const eng::Vec3 to{hero->touchPosition.x, hero->touchPosition.y, 0};
  hero->object().SetPosition(to);
  // The body is moved along with the object so that both hold the same place.
  if (hero->heroBody) hero->heroBody->SetPosition({to.x, to.y});
}

}  // namespace beehive::mechanisms
