#pragma once
// A background or foreground layer that follows a fraction of the camera's travel since it was set up,
// or drifts with the device's rotation rate while the gyroscope is on for it.
#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace beehive {

class ParallaxLayer : public eng::Behaviour {
  ENG_BEHAVIOUR(ParallaxLayer)
 public:
  float multiplier = 0;
  bool horizontalOnly = true;
  bool gyroscopeEnabled = true;

  eng::Ref<eng::Object> cameraTransform;
  eng::Vec3 startCameraPos{};
  eng::Vec3 startPos{};

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void LateUpdate() override;

  // Rounds each component to one decimal, halves to even.
  static eng::Vec3 RoundRate(eng::Vec3 r);
};

}  // namespace beehive
