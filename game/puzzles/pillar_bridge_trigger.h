/*
 * Holds the trigger's settings and one sound for both directions: PlaySound runs on entry as well
 * as on exit. Start has to look up the sound manager first; until then the events are raised
 * without sound.
 */
#pragma once
// The pillar bridge's trigger area: announces bodies entering and leaving it, with the bridge sound.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class PillarBridgeTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(PillarBridgeTrigger)
 public:
  // Sent with both events, so that listeners can tell this area from another.
  int id = 0;
  BeehivePropsSFX bridgeEnterSfxName = BeehivePropsSFX::DragHoneyBlobs;
  float bridgeEnterSfxVolume = 1.0f;
  float bridgeEnterSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &PillarBridgeTrigger::id);
    t.Add("bridgeEnterSfxName", &PillarBridgeTrigger::bridgeEnterSfxName);
    t.Add("bridgeEnterSfxVolume", &PillarBridgeTrigger::bridgeEnterSfxVolume);
    t.Add("bridgeEnterSfxPitch", &PillarBridgeTrigger::bridgeEnterSfxPitch);
  }

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

 private:
  void PlaySound();
};

}  // namespace beehive
