#pragma once
// A thing that clinks when a bee ball of its layer strikes it.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class ObjectHit : public eng::Behaviour {
  ENG_BEHAVIOUR(ObjectHit)
 public:
  int hitLayerMask = 0;  // one layer
  MiscBeesSFX beeBallHitsActivatorSfxName = MiscBeesSFX::BeeBallHitSwitchActivator;
  float beeBallHitsActivatorSfxVolume = 1.0f;
  float beeBallHitsActivatorSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};

}  // namespace beehive
