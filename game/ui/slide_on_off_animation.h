#pragma once
// Slides an object sideways by a set distance and back (the spinning wheel's helpers while touched).
#include "engine/core/registry.h"
#include "engine/tween/ease.h"

namespace beehive {

class SlideOnOffAnimation : public eng::Behaviour {
  ENG_BEHAVIOUR(SlideOnOffAnimation)
 public:
  float slideDistance = 1.0f;
  float slideDuration = 0.5f;
  eng::Ease easeType = eng::Ease::OutQuad;
  eng::Vec3 initialPosition{};
  bool isSlidOn = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void SlideOn();
  void SlideOff();
};

}  // namespace beehive
