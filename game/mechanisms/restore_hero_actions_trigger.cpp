/*
 * Allows the hero's actions again through the shared input manager when an object passing the
 * layer test enters.
 */
#include "game/mechanisms/restore_hero_actions_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/core/layer_test.h"
#include "game/input/hero_input_manager.h"

namespace beehive {

ENG_REGISTER(RestoreHeroActionsTrigger)

void RestoreHeroActionsTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void RestoreHeroActionsTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("triggerActivatesByLayer", &RestoreHeroActionsTrigger::triggerActivatesByLayer);
}

void RestoreHeroActionsTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), triggerActivatesByLayer)) return;
  // The flag is just set to true, so repeated entries do no harm; with no input manager the entry
  // has no effect.
  if (HeroInputManager* heroInput = HeroInputManager::instance()) heroInput->isHeroActionsAllowed = true;
}

}  // namespace beehive
