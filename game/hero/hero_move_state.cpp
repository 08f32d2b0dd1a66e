#include "game/hero/hero_move_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/hero/hero_format.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

namespace {
constexpr float kLowestSpeed = 0.5f, kTopSpeed = 3.f;
constexpr float kArrival = 0.05f;  // a walk ends this close to its target

// The way covered from `speed` down to the lowest speed, slowing by `force` every physics step.
float SlowingDistance(float speed, float force, float dt) {
  float way = 0;
  for (float v = speed - force; force > 0 && v > kLowestSpeed; v -= force) way += v * dt;
  return way;
}
}  // namespace

void HeroMove::EnterState(HeroStateManager& hero) {
  eng::log::Message("Move State Enter");
  hero.SetHeroCurrentAnimationState(HeroAnimationStates::Move);
  isSlowingDown = false;
  if (hero.heroBody && hero.heroBody->bodyType != eng::BodyType::Dynamic)
    hero.heroBody->SetBodyType(eng::BodyType::Dynamic);
}

void HeroMove::UpdateState(HeroStateManager& hero) {
  if (hero.isJumping) hero.SwitchState(hero.JumpState);
}

void HeroMove::FixedUpdateState(HeroStateManager& hero) {
  eng::Rigidbody2D* body = hero.heroBody.get();
  if (!body) return;
  // A walk whose way a click barrier closes (a nearer barrier came up on the way) ends here: it could
  // never arrive, and standing in the walk state would never give up either.
  if (!hero.IsWayOpen()) {
    body->SetVelocity({0, body->velocity().y});
    hero.isMoving = false;
    hero.isMovingOn = false;
    hero.SwitchState(hero.IdleState);
    return;
  }
  const eng::Vec2 pos = body->position();
  const float d = std::fabs(pos.x - hero.touchPosition.x);
  const float now = hero.world().time.time;
  if (hero.isMovingOn) {
    hero.initialDistance = d;
    hero.PlayerVFX(hero.touchVFX);
    hero.isMovingOn = false;
    movementStartTime = now;
    isSlowingDown = false;
  }
  if (d <= kArrival) {
    body->SetVelocity({0, body->velocity().y});
    hero.isMoving = false;
    hero.isMovingOn = false;
    hero.movingSpeed = 0;
    hero.SwitchState(hero.IdleState);
    return;
  }
  // Slowing down from the half-way point made a long walk crawl at the lowest speed through most of its
  // second half (ten units took over ten seconds). The hero keeps speeding up, or cruising at top speed,
  // until the rest of the way is what it takes to slow down to the lowest speed, and from then on slows
  // down for good (no back and forth in the walk animation's pace).
  if (!isSlowingDown) {
    const float faster = std::min(hero.movingSpeed + hero.movingForce, kTopSpeed);
    const float dt = hero.world().time.fixedDeltaTime;
    isSlowingDown = d - faster * dt - kArrival <= SlowingDistance(faster, hero.movingForce, dt);
  }
  float s = isSlowingDown ? hero.movingSpeed - hero.movingForce : hero.movingSpeed + hero.movingForce;
  s = s < kLowestSpeed ? kLowestSpeed : std::min(s, kTopSpeed);
  hero.movingSpeed = s;
  const int direction = hero.touchPosition.x - pos.x >= 0 ? 1 : -1;
  // A new target behind the hero turns it round: the walk animation follows the way it moves.
  if (direction != hero.heroDirection) hero.SetHeroCurrentAnimationState(HeroAnimationStates::Move);
  body->SetVelocity({direction * s, body->velocity().y});
  hero.isMoving = true;
  const float duration = now - movementStartTime;
  if (duration >= hero.timeWhileMoving) {
    // Once per walk, not every physics step.
    eng::log::Trace("Walk gave up after " + Num(duration) + " s (timeWhileMoving " + Num(hero.timeWhileMoving) + ")");
    hero.SwitchState(hero.IdleState);
    hero.isMoving = false;
  }
}

void HeroMove::OnCollisionEnter(HeroStateManager& hero, const eng::Collision2D& collision) {
  if (!HeroStateManager::IsTagged(collision, "RotatorHandle")) return;
  hero.isMoving = false;
  hero.SwitchState(hero.PushState);
  hero.isMovingOn = true;
  hero.isHanldeColliding = true;
}

}  // namespace beehive
