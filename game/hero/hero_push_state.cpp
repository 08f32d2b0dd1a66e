/*
 * Moves the hero's transform towards touchPosition, speeding up while more than half of the way is
 * left and slowing down after that. HeroMove hands over to this state when it touches a rotator
 * handle and sets isMovingOn, which makes the next open step measure the way afresh. Arrival, a
 * walk or jump request, or the end of the handle's contact leads out of it.
 */
#include "game/hero/hero_push_state.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

namespace {
// Straight-line move-towards; a negative step moves away from the target.
eng::Vec3 MoveTowards(eng::Vec3 from, eng::Vec3 to, float maxStep) {
  eng::Vec3 d = to - from;
  float len = d.Length();
  if (maxStep >= 0 && (len == 0 || len <= maxStep)) return to;
  // Only a negative step gets here with no distance left; returning now avoids a division by zero.
  if (len == 0) return from;
  return from + d / len * maxStep;
}
}  // namespace

void HeroPush::EnterState(HeroStateManager& hero) {
  eng::log::Message("Push State Enter");
  hero.SetHeroCurrentAnimationState(HeroAnimationStates::Push);
  if (!HeroStateManager::isOnPlatform) hero.PlayHeroSound("Push");
}

void HeroPush::UpdateState(HeroStateManager& hero) {
  if (hero.isMoving) hero.SwitchState(hero.MoveState);
  if (hero.isJumping) hero.SwitchState(hero.JumpState);
}

void HeroPush::FixedUpdateState(HeroStateManager& hero) {
  if (!hero.IsWayOpen()) return;
  eng::Object& o = hero.object();
  if (hero.isMovingOn) {
    hero.PlayerVFX(hero.touchVFX);
    hero.initialDistance = eng::Vec3::Distance(o.position(), hero.touchPosition);
    hero.isMovingOn = false;
  }
  const float d = eng::Vec3::Distance(o.position(), hero.touchPosition);
  hero.distanceToTouch = d;
  if (d > 0.1f) {
    // No bounds here, unlike the walk: the speed may drop below zero and back the hero off.
    hero.movingSpeed += d > hero.initialDistance * 0.5f ? hero.movingForce : -hero.movingForce;
    // With movingSpeed 2, animationDuration 0.5 and a deltaTime of 0.02, the step is 0.02 units.
    const float step = hero.movingSpeed * hero.animationDuration * hero.world().time.deltaTime;
    o.SetPosition(MoveTowards(o.position(), hero.touchPosition, step));
  } else {
    hero.isMoving = false;
    hero.SwitchState(hero.IdleState);
  }
  // From the next step on the target lies at the hero's own height, so the push runs level.
  hero.touchPosition.z = 0;
  hero.touchPosition.y = o.position().y;
}

void HeroPush::OnCollisionExit(HeroStateManager& hero, const eng::Collision2D& collision) {
  if (!HeroStateManager::IsTagged(collision, "RotatorHandle")) return;
  hero.SwitchState(hero.IdleState);
  hero.isHanldeColliding = false;
}

}  // namespace beehive
