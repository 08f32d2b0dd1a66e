/*
 * Puts the hero on the platform and releases it again. The trigger callbacks feed heroInside_; an
 * accepted entry runs HeroStepsOn at once, while leaving is decided in FixedUpdate, which runs
 * HeroStepsOff. The hero found on entry is kept in heroStateManager for the release, and the
 * static isOnPlatform is shared by all platforms.
 */
#include "game/mechanisms/hero_platform_trigger.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_input_links.h"
#include "game/mechanisms/mechanism_hero.h"

namespace beehive {

ENG_REGISTER(HeroPlatformTrigger)

void HeroPlatformTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("platformID", &HeroPlatformTrigger::platformID);
  t.Add("platformRb", &HeroPlatformTrigger::platformRb);
  t.Add("isHorizontalOnlyMovingPlatform", &HeroPlatformTrigger::isHorizontalOnlyMovingPlatform);
  t.Add("isWalkOnPlatformAllowed", &HeroPlatformTrigger::isWalkOnPlatformAllowed);
  t.Add("isJumpOnPlatformAllowed", &HeroPlatformTrigger::isJumpOnPlatformAllowed);
  t.Add("isWalkOffPlatformAllowed", &HeroPlatformTrigger::isWalkOffPlatformAllowed);
  t.Add("isHeroKinematic", &HeroPlatformTrigger::isHeroKinematic);
}

void HeroPlatformTrigger::InstallHeroInputLink() {
  // The lambda captures nothing and searches under the parent it is given, so one installation
  // serves every platform and later calls return here.
  if (HeroInputLinks::platformTriggerOf) return;
  HeroInputLinks::platformTriggerOf = [](const eng::Object& parent) -> std::optional<HeroPlatformInfo> {
    const auto* t = parent.GetBehaviourInChildren<HeroPlatformTrigger>(true);
    if (!t) return std::nullopt;
    return HeroPlatformInfo{t->platformID, t->isWalkOnPlatformAllowed, t->isJumpOnPlatformAllowed};
  };
}

void HeroPlatformTrigger::Awake() { InstallHeroInputLink(); }

void HeroPlatformTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!mech::IsHero(other) || !heroInside_.Enter()) return;
  HeroStepsOn(mech::HeroOf(other));
}

void HeroPlatformTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  if (mech::IsHero(other)) heroInside_.Exit();
}

void HeroPlatformTrigger::FixedUpdate() {
  // Leaving takes effect here rather than in OnTriggerExit2D, which only notes the exit: Step
  // decides in a physics step whether the hero is really off.
  if (heroInside_.Step()) HeroStepsOff();
}

void HeroPlatformTrigger::HeroStepsOn(HeroStateManager* hero) {
  // Kept because HeroStepsOff runs from FixedUpdate, where there is no collider to find the hero
  // by.
  heroStateManager = hero;
  eng::log::Message("Hero on platform");
  HeroStateManager::isOnPlatform = true;
  if (!hero) return;
  if (hero->heroBody)
    hero->heroBody->SetBodyType(isHeroKinematic ? eng::BodyType::Kinematic : eng::BodyType::Dynamic);
  // Without a platform body the hero is neither attached, locked nor moved, though the flag and
  // body type above are already set.
  if (!platformRb) return;
  hero->OnPlatformCheck(platformRb.get());
  // Locked before the centring below, so that walking does not work against it.
  hero->isMovementLocked = true;
  const eng::Vec3 platform = platformRb->object().position();
  if (isHorizontalOnlyMovingPlatform && hero->isJumping) {
    // Caught on the way down: the jump's arc brings the hero onto the deck; only the centring is tweened
    // (held at this height, the hero would hover above the deck for the ride).
    eng::tween::MoveX(hero->object(), platform.x, 0.5f).SetEase(eng::Ease::OutQuad);
  } else if (isHorizontalOnlyMovingPlatform) {
    // Slides to the platform's x at the hero's own height: with the platform at x 4, a hero at
    // (3.2, 1.5) ends at (4, 1.5) after half a second.
    eng::tween::Move(hero->object(), {platform.x, hero->object().position().y, 0}, 0.5f).SetEase(eng::Ease::OutQuad);
  } else if (hero->heroBody) {
    // Other platforms snap the hero into place at once: a platform at (4, 1) puts it at (4, 1.3).
    hero->heroBody->SetPosition({platform.x, platform.y + 0.3f});
  } else {
    hero->object().SetPosition({platform.x, platform.y + 0.3f, 0});
  }
}

void HeroPlatformTrigger::HeroStepsOff() {
  HeroStateManager::isOnPlatform = false;
  HeroStateManager* hero = heroStateManager.get();
  if (!hero) return;
  // The flag is written before this call on both paths, so OnPlatformCheck runs with isOnPlatform
  // true on entry and false here, with the same body.
  hero->OnPlatformCheck(platformRb.get());
  hero->isMovementLocked = false;
}

}  // namespace beehive
