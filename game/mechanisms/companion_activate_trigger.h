#pragma once
// Brings the level's companion in when an object of the given layer enters: the companion's sound, the
// companion shown at the spawn point, and the hero's taps taken away until a later trigger gives them
// back.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class CompanionManager;
class SFXManager;

class CompanionActivateTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(CompanionActivateTrigger)
 public:
  int triggerActivatesByLayer = 0;
  eng::Ref<eng::Object> companionSpawnPoint;
  // Taken from the level on the first frame.
  eng::Ref<eng::Object> companion;
  eng::Ref<CompanionManager> companionManager;
  RovedSFX sfxName = RovedSFX{};
  float volume = 1.0f;
  float pitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
