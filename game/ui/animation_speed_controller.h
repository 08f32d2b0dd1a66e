#pragma once
// Sets an animation state machine's playback speed once, on the first frame.
#include "engine/core/registry.h"

namespace eng {
class Animator;
}

namespace beehive {

class AnimationSpeedController : public eng::Behaviour {
  ENG_BEHAVIOUR(AnimationSpeedController)
 public:
  eng::Ref<eng::Animator> animator;
  float speed = 1.0f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;
};

}  // namespace beehive
