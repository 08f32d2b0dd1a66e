#pragma once
// The device's gyroscope: off until something enables it. On a device without one (every desktop) the
// rotation rate stays zero. The platform feeds readings while it is enabled; tests set them directly.
#include "engine/core/math.h"

namespace eng {

class Gyroscope {
 public:
  static Gyroscope& current();

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; if (!on) rotationRateUnbiased_ = {}; }
  // Radians per second about x, y and z, drift removed; zero while disabled.
  Vec3 rotationRateUnbiased() const { return enabled_ ? rotationRateUnbiased_ : Vec3{}; }
  void SetRotationRate(Vec3 r) { rotationRateUnbiased_ = r; }

 private:
  bool enabled_ = false;
  Vec3 rotationRateUnbiased_{};
};

}  // namespace eng
