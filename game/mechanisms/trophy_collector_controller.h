#pragma once
// A creature holding a trophy: a tap on the trophy's button makes it hand the trophy over (its release
// animation, then idling empty-handed), shows the achievement popup and lifts the barriers.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/ui/skeleton_animation_reference.h"

namespace beehive {

class TrophyCollectorController : public eng::Behaviour {
  ENG_BEHAVIOUR(TrophyCollectorController)
 public:
  eng::Ref<eng::Object> creature;  // carries a skeletal animation
  bool shouldCreatureAnimateBefore = true;
  SkeletonAnimationReference releaseTrophyAnimation;
  SkeletonAnimationReference idleWithoutTrophyAnimation;
  std::vector<eng::Ref<eng::Object>> barriersToBeRemoved;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void CollectTrophy(int id);
  bool IsRevealing() const { return reveal_.IsRunning(); }

 private:
  eng::Sequence Reveal();
  eng::SequenceHandle reveal_;
};

}  // namespace beehive
