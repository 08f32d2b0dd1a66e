#pragma once
// The end of the blue hand's cutscene: the hand holds still, the handle drops into its slot and play
// resumes.
#include "engine/core/registry.h"
#include "engine/timeline/signal_receiver.h"

namespace eng {
class SkeletonAnimation;
}

namespace beehive {

class BlueHandSignalReceiver : public eng::SignalReceiver {
  ENG_BEHAVIOUR(BlueHandSignalReceiver)
 public:
  eng::Ref<eng::SkeletonAnimation> blueHandSkeletonAnimation;
  eng::Ref<eng::Object> cutsceneCamera;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;

  void HoldSkeletonPose();
};

}  // namespace beehive
