#include "game/mechanisms/companion_activate_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/audio/sfx_manager.h"
#include "game/companion/companion_manager.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"
#include "game/input/hero_input_manager.h"

namespace beehive {

ENG_REGISTER(CompanionActivateTrigger)

void CompanionActivateTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void CompanionActivateTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("triggerActivatesByLayer", &CompanionActivateTrigger::triggerActivatesByLayer);
  t.Add("companionSpawnPoint", &CompanionActivateTrigger::companionSpawnPoint);
  t.Add("sfxName", &CompanionActivateTrigger::sfxName);
  t.Add("volume", &CompanionActivateTrigger::volume);
  t.Add("pitch", &CompanionActivateTrigger::pitch);
}

void CompanionActivateTrigger::Start() {
  // The level's companion; one handed over in code stays when there is no level.
  if (eng::Object* levelCompanion = services::LevelCompanion()) companion = levelCompanion;
  companionManager = companion ? companion->GetBehaviour<CompanionManager>() : nullptr;
  sfxManager = services::Sfx();
}

void CompanionActivateTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), triggerActivatesByLayer)) return;
  if (sfxManager) sfxManager->PlayRovedSFX(sfxName, volume, pitch);
  if (companion) {
    const CompanionManager* manager = companionManager ? companionManager.get() : companion->GetBehaviour<CompanionManager>();
    // A bee freed earlier (a level replayed from a later check point) rides on the hero's slot: placed at
    // the spawn point it would keep that offset from the hero for good, lost beside it. It stays there.
    const bool atHerosSide = manager && manager->isCompanionWithHero;
    companion->SetActive(true);
    if (companionSpawnPoint && !atHerosSide) companion->SetPosition(companionSpawnPoint->position());
  }
  if (HeroInputManager* heroInput = HeroInputManager::instance()) heroInput->isHeroActionsAllowed = false;
}

}  // namespace beehive
