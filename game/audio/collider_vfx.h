#pragma once
// An area whose effect shows, and whose environment sound plays, while a body is in its trigger.
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Collider2D;
class ParticleSystem;
}  // namespace eng

namespace beehive {

class SFXManager;

class ColliderVFX : public eng::Behaviour {
  ENG_BEHAVIOUR(ColliderVFX)
 public:
  eng::Ref<eng::Object> vfx;  // hidden when created
  bool isOnStay = false;      // keep the effect looping while a body stays
  float gravity = 0;          // gravity modifier while a body stays
  eng::Ref<eng::ParticleSystem> ps;
  EnvironmentSFX sfxName = EnvironmentSFX::Leaves;
  float volume = 1.0f;
  float pitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerStay2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
