#pragma once
// The animated base of a pillar. The rise and sink clips call the hooks below as animation events; the
// pillar's top trigger starts and stops the bounce.
#include "engine/animation/animation_event_receiver.h"
#include "engine/core/registry.h"

namespace eng {
class Animator;
}

namespace beehive {

class PillarAnimationController : public eng::Behaviour, public eng::AnimationEventReceiver {
  ENG_BEHAVIOUR(PillarAnimationController)
 public:
  eng::Ref<eng::Animator> pillarAnimator;

  void Awake() override;
  void Start() override;

  void PillarFullyUp();
  void PillarFullyDown();
  void StartPillarMoving();
  void StopPillarMoving();
  void StartPillarBounce();
  void StopPillarBounce();

 private:
  void SetSpeed(float speed);
  void SetBool(const char* name, bool value);
};

}  // namespace beehive
