#pragma once
// Beside a brick's animator: the touch clip's event ends the touch twitch.
#include "engine/animation/animation_event_receiver.h"
#include "engine/core/registry.h"

namespace beehive {

class BrickAnimationEvents : public eng::Behaviour, public eng::AnimationEventReceiver {
  ENG_BEHAVIOUR(BrickAnimationEvents)
 public:
  void Awake() override;
  void BrickTouchRelease();
};

}  // namespace beehive
