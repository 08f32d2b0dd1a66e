#pragma once
// Spins its object about the axis facing the viewer while enabled (a thrown object turns in flight).
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace beehive {

class RotateObject : public eng::Behaviour {
  ENG_BEHAVIOUR(RotateObject)
 public:
  // Degrees per second.
  float rotationSpeed = 15;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("rotationSpeed", &RotateObject::rotationSpeed); }

  void Update() override;
  // The turn applied in the last frame (degrees about z).
  eng::Vec3 RotationVector() const { return rotationVector_; }

 private:
  eng::Vec3 rotationVector_;
};

}  // namespace beehive
