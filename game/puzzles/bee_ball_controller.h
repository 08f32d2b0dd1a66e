#pragma once
// A bee ball let out of a hive cell: it buzzes off, lives destroyAfter seconds, and once its trigger
// area meets the ground (a body of the hitLayerMask layer) it has one second left. An exploding ball
// fades and bursts with an effect and a sound a second before it goes.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class BeeBallController : public eng::Behaviour {
  ENG_BEHAVIOUR(BeeBallController)
 public:
  // Lifetime in seconds after the release.
  float destroyAfter = 5;
  bool explode = false;
  eng::TemplateRef destroyTrickVFX;
  MiscBeesSFX beeBallFlySfxName = MiscBeesSFX::BeeBallFly;
  float beeBallFlySfxVolume = 1, beeBallFlySfxPitch = 1;
  MiscBeesSFX beeBallHitGroundSfxName = MiscBeesSFX::BeeBallHitGround;
  float beeBallHitGroundSfxVolume = 1, beeBallHitGroundSfxPitch = 1;
  MiscBeesSFX beeBallExplodeSfxName = MiscBeesSFX::BeeBallExplode;
  float beeBallExplodeSfxVolume = 1, beeBallExplodeSfxPitch = 1;
  // One layer: the ground the ball lands on.
  int hitLayerMask = 0;
  eng::Ref<SFXManager> sfxManager;

  // How long the fade before the burst lasts.
  static constexpr float kFadeSeconds = 0.1f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  // The trigger area that meets the ground.
  static void DeclareRequires(eng::RequireTable& t);

  // The ball's release: the fly sound, its lifetime, and the burst when it explodes.
  void InstantiateBeeBall();
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  bool IsBursting() const { return burst_.IsRunning(); }
  // The burst effect made, if any.
  eng::Object* BurstEffect() const { return burstVFX_.get(); }

 private:
  eng::Sequence Burst();
  void Play(MiscBeesSFX sound, float volume, float pitch);

  eng::SequenceHandle burst_;
  eng::Ref<eng::Object> burstVFX_;
};

}  // namespace beehive
