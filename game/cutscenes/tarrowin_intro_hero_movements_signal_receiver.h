#pragma once
// Walks the intro's hero into the portal, its walk played faster so the steps match the glide.
#include "engine/core/registry.h"
#include "engine/timeline/signal_receiver.h"

namespace eng {
class SkeletonAnimation;
}

namespace beehive {

class TarrowinIntroHeroMovementsSignalReceiver : public eng::SignalReceiver {
  ENG_BEHAVIOUR(TarrowinIntroHeroMovementsSignalReceiver)
 public:
  eng::Ref<eng::Object> heroPortalPoint;
  eng::Ref<eng::Object> hero;
  float moveTime = 0;
  float heroSpeed = 1.5f;
  eng::Ref<eng::SkeletonAnimation> heroSkeleton;  // taken from the hero on the first frame

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;
  void Start() override;

  void HeroMoveToPortal();
};

}  // namespace beehive
