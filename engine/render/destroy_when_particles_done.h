#pragma once
// Placed on the root of a one-shot effect: the object removes itself once every particle system in it
// (its own and its children's) has stopped emitting and its last particle has died. Copies spawned for
// each tap or landing so leave nothing behind.
#include "engine/core/registry.h"

namespace eng {

class DestroyWhenParticlesDone : public Behaviour {
  ENG_BEHAVIOUR(DestroyWhenParticlesDone)
 public:
  static void Declare(FieldTable<Behaviour>&) {}
  // True when no particle system under the object still emits or shows a particle.
  bool Done() const;
  void LateUpdate() override;

 private:
  bool destroying_ = false;
};

}  // namespace eng
