/*
 * Copies isEnteringNewLvl onto the hero when a body that passes the layer test enters. The hero is
 * searched for from the collider's object upwards, so a collider on a child counts too.
 */
#include "game/mechanisms/hero_enters_new_level_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/level_transition_trigger.h"

namespace beehive {

ENG_REGISTER(HeroEntersNewLevelTrigger)

void HeroEntersNewLevelTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !LevelTransitionTrigger::PassesLayerTest(other->object(), heroObjectLayer)) return;
  if (HeroStateManager* hero = other->object().GetBehaviourInParent<HeroStateManager>())
    hero->isEnteringNewLevel = isEnteringNewLvl;
}

}  // namespace beehive
