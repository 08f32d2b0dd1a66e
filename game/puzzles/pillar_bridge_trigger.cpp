/*
 * Forwards each entry and exit to the game events under this trigger's id, then plays the sound.
 * The colliding body is not looked at, so whatever the physics reports counts.
 */
#include "game/puzzles/pillar_bridge_trigger.h"

#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(PillarBridgeTrigger)

void PillarBridgeTrigger::Start() {
  sfxManager = services::Sfx();
}

void PillarBridgeTrigger::PlaySound() {
  // Without a manager the events still go out, silently.
  if (sfxManager) sfxManager->PlayBeehivePropsSFX(bridgeEnterSfxName, bridgeEnterSfxVolume, bridgeEnterSfxPitch, 0, false);
}

void PillarBridgeTrigger::OnTriggerEnter2D(eng::Collider2D*) {
  GameEvents::current()->PillarBridgeTriggerEnter(id);
  PlaySound();
}

void PillarBridgeTrigger::OnTriggerExit2D(eng::Collider2D*) {
  GameEvents::current()->PillarBridgeTriggerExit(id);
  PlaySound();
}

}  // namespace beehive
