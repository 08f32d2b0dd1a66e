#pragma once
// Where the ride on the escalator step ends: the hero, arriving with the step of its id, is set free
// of the step and the click barrier behind it goes up.
#include "engine/animation/animator.h"
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class HeroStateManager;

class OffPlatformTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(OffPlatformTrigger)
 public:
  eng::Ref<eng::Object> platform;
  int platformId = 0;
  eng::Ref<eng::Object> clickBarrier;
  eng::Ref<eng::Animator> _platformAnimator;
  eng::Ref<HeroStateManager> heroStateManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
