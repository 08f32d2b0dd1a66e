#pragma once
// The ray and ball shown over a performing mini hive's top (HiveMiniStateManager drives them).
#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"

namespace beehive {

class HiveMiniTopEffectsController : public eng::Behaviour {
  ENG_BEHAVIOUR(HiveMiniTopEffectsController)
 public:
  eng::Ref<eng::Animator> ballAnimator, rayAnimator;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("ballAnimator", &HiveMiniTopEffectsController::ballAnimator);
    t.Add("rayAnimator", &HiveMiniTopEffectsController::rayAnimator);
  }
};

}  // namespace beehive
