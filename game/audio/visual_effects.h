#pragma once
// Environment effects: leaves that whirl up or pebbles that scatter while something passes an area,
// and a registry of such effects by kind.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Collider2D;
class ParticleSystem;
}  // namespace eng

namespace beehive {

class SFXManager;

enum class EnvironmentVFX { Leaves = 0, Pebbles = 1 };

struct EffectsList {
  std::string name;  // a label for the authors
  std::vector<eng::Ref<eng::ParticleSystem>> vfx;

  const std::vector<eng::Ref<eng::ParticleSystem>>& VFX() const { return vfx; }
  static void Declare(eng::FieldTable<EffectsList>& t);
};

class VFXManager : public eng::Behaviour {
  ENG_BEHAVIOUR(VFXManager)
 public:
  static inline eng::Ref<VFXManager> instance;
  std::vector<EffectsList> environmentVFXeffectsList;  // indexed by EnvironmentVFX
  eng::Ref<eng::ParticleSystem> particleSystem;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Plays the kind's first effect at the position; false when the kind has none.
  static bool PlayEnvironmentVFX(EnvironmentVFX kind, eng::Vec3 position, bool loop = false, float gravity = 0);
  // Stops every effect of the kind (live particles run out).
  static void StopEnvironmentVFX(EnvironmentVFX kind);

 private:
  const EffectsList* ListOf(EnvironmentVFX kind) const;
};

// Shows its effect and plays an environment sound while a body is in its trigger area.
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

ENG_ENUM_NAMES(beehive::EnvironmentVFX, "Leaves", "Pebbles")
