#pragma once
// Slides a group of objects on while a touch rests on the spinning wheel, and back when it ends.
#include <vector>

#include "engine/core/registry.h"

namespace beehive {

class SlideOnOffAnimation;

class SlideOnOffAnimationController : public eng::Behaviour {
  ENG_BEHAVIOUR(SlideOnOffAnimationController)
 public:
  bool isAnimationOnTouch = true;
  std::vector<eng::Ref<SlideOnOffAnimation>> slideOnOffAnimations;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void StartAnimation();
  void StopAnimation();
};

}  // namespace beehive
