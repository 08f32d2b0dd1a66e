#pragma once
// The registry of environment effects by kind (leaves that whirl up, pebbles that scatter); the
// effect shown while something passes an area is ColliderVFX (collider_vfx.h).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

namespace beehive {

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

}  // namespace beehive

ENG_ENUM_NAMES(beehive::EnvironmentVFX, "Leaves", "Pebbles")
