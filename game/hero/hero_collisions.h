#pragma once
// The hero's bump reactions: the push pose and sound against gates, walls and rotator handles, and
// short sounds on jump objects and activators. Only the animation and the flags change.
#include "engine/core/registry.h"

namespace beehive {

class HeroStateManager;
class SFXManager;

class HeroCollisions : public eng::Behaviour {
  ENG_BEHAVIOUR(HeroCollisions)
 public:
  eng::Ref<HeroStateManager> heroStateManager;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnCollisionExit2D(const eng::Collision2D& c) override;
};

}  // namespace beehive
