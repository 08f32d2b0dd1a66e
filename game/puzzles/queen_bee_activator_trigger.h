#pragma once
// The queen's throne: when the companion's layer reaches it, a shimmer shows, and after a moment the
// throne's trophy gives way to the queen, who plays her entrance and then idles holding the trophy.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class SkeletonAnimation;
}

namespace beehive {

class QueenBeeActivatorTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(QueenBeeActivatorTrigger)
 public:
  int triggerActivatorLayerMask = 0;  // one layer
  float delayBeforeQueenBeeAppearance = 1.0f;
  eng::Ref<eng::Object> queenBee;  // holds a skeletal animation
  eng::Ref<eng::Object> vfxBeforeBeeActivates;
  eng::Ref<eng::Object> throneTrophyToDisable;
  // Found under queenBee on the first frame; optional.
  eng::Ref<eng::SkeletonAnimation> queenSkeleton;

  static constexpr const char* kIdleWithTrophy = "IdleWithTrophy";

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  bool IsAppearing() const { return sequence_.IsRunning(); }

 private:
  eng::Sequence Appear();
  eng::SequenceHandle sequence_;
};

}  // namespace beehive
