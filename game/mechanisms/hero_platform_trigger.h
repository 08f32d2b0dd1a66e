#pragma once
// The trigger area of a moving platform: the hero stepping on rides with the platform (a child of its
// body, movement locked, snapped or slid onto it); stepping off sets it free. Also what the hero input
// asks before it walks or jumps the hero onto a platform.
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "game/mechanisms/mechanism_hero.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class HeroStateManager;

class HeroPlatformTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(HeroPlatformTrigger)
 public:
  int platformID = 0;
  eng::Ref<eng::Rigidbody2D> platformRb;
  bool isHorizontalOnlyMovingPlatform = false;
  bool isWalkOnPlatformAllowed = false;
  bool isJumpOnPlatformAllowed = false;
  bool isWalkOffPlatformAllowed = false;
  bool isHeroKinematic = true;
  eng::Ref<HeroStateManager> heroStateManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  void FixedUpdate() override;

  // Lets the hero input read the triggers of the platforms it is asked to walk or jump onto.
  static void InstallHeroInputLink();

 private:
  void HeroStepsOn(HeroStateManager* hero);
  void HeroStepsOff();
  mech::HeroInside heroInside_;
};

}  // namespace beehive
