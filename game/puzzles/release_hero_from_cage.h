#pragma once
// The cage the hero is trapped in: when the puzzle points unlock it (onExplodeCage), the hero is taken
// out of it at the cage's place, given its body and its actions back, and the cage bursts.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace beehive {

class HeroStateManager;

class ReleaseHeroFromCage : public eng::Behaviour {
  ENG_BEHAVIOUR(ReleaseHeroFromCage)
 public:
  eng::Ref<HeroStateManager> heroStateManager;
  // Set once the cage has been blown open; it opens only once.
  bool isCageExploded = false;

  // How long after the hero is freed the cage bursts.
  static constexpr float kExplodeDelay = 0.1f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("isCageExploded", &ReleaseHeroFromCage::isCageExploded);
  }

  void Start() override;
  void ExplodeCage();

 private:
  eng::Sequence DestroyCage();
  eng::SequenceHandle destroy_;
};

}  // namespace beehive
