/*
 * Holds the hero's shared data and runs one state object at a time on it. Taps arrive in HeroMoves
 * and HeroJumps, which check the request, then store the target and set flags; the current state
 * reads those flags in its update and calls SwitchState. The engine's frame, physics and contact
 * callbacks are passed on to that state. The jump arc, the ground probe and the click-barrier test
 * also live here, for the states to call. Start has to run first, as it finds the body, saves its
 * gravity and enters idle.
 */
#include "game/hero/hero_state_manager.h"

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/hero/hero_format.h"

namespace beehive {

ENG_REGISTER(HeroStateManager)

void HeroStateManager::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Rigidbody2D>("Rigidbody2D");
  t.Add<eng::Collider2D>("Collider2D");
}

void HeroStateManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("touchPosition", &HeroStateManager::touchPosition);
  t.Add("targetX", &HeroStateManager::targetX);
  t.Add("heroDirection", &HeroStateManager::heroDirection);
  t.Add("isMoving", &HeroStateManager::isMoving);
  t.Add("isMovingOn", &HeroStateManager::isMovingOn);
  t.Add("isJumping", &HeroStateManager::isJumping);
  t.Add("isMovementLocked", &HeroStateManager::isMovementLocked);
  t.Add("initialMovingSpeed", &HeroStateManager::initialMovingSpeed);
  t.Add("movingForce", &HeroStateManager::movingForce);
  t.Add("timeWhileMoving", &HeroStateManager::timeWhileMoving);
  t.Add("movingSpeed", &HeroStateManager::movingSpeed);
  t.Add("initialDistance", &HeroStateManager::initialDistance);
  t.Add("distanceToTouch", &HeroStateManager::distanceToTouch);
  t.Add("jumpHeight", &HeroStateManager::jumpHeight);
  t.Add("jumpHeightTolerance", &HeroStateManager::jumpHeightTolerance);
  t.Add("downwardMovementMultiplier", &HeroStateManager::downwardMovementMultiplier);
  t.Add("timeToPeak", &HeroStateManager::timeToPeak);
  t.Add("totalJumpTime", &HeroStateManager::totalJumpTime);
  t.Add("elapsedTime", &HeroStateManager::elapsedTime);
  t.Add("heroStartPosition", &HeroStateManager::heroStartPosition);
  t.Add("defaultGravityScale", &HeroStateManager::defaultGravityScale);
  t.Add("groundLayer", &HeroStateManager::groundLayer);
  t.Add("groundCheckObject", &HeroStateManager::groundCheckObject);
  t.Add("groundCheckCollisionBoxSize", &HeroStateManager::groundCheckCollisionBoxSize);
  t.Add("groundCheckCastDistance", &HeroStateManager::groundCheckCastDistance);
  t.Add("heroBody", &HeroStateManager::heroBody);
  t.Add("companionSlot", &HeroStateManager::companionSlot);
  t.Add("heroThoughtsController", &HeroStateManager::heroThoughtsController);
  t.Add("heroNopeReason", &HeroStateManager::heroNopeReason);
  t.Add("isOnActivator", &HeroStateManager::isOnActivator);
  t.Add("isOnBridge", &HeroStateManager::isOnBridge);
  t.Add("isHanldeColliding", &HeroStateManager::isHanldeColliding);
  t.Add("isEnteringNewLevel", &HeroStateManager::isEnteringNewLevel);
  t.Add("animationDuration", &HeroStateManager::animationDuration);
  t.Add("isNope", &HeroStateManager::isNope);
  t.Add("touchVFX", &HeroStateManager::touchVFX);
  t.Add("vfxPosition", &HeroStateManager::vfxPosition);
  DeclarePresentation(t);
}

void HeroStateManager::Start() {
  isMoving = false;
  // The hero starts as its own target, so no way is left to walk.
  touchPosition = object().position();
  movingSpeed = initialMovingSpeed;
  heroBody = object().GetBehaviour<eng::Rigidbody2D>();
  // Saved before a jump changes the scale; SwitchState, HeroMoves and HandleJump restore this
  // value.
  if (heroBody) defaultGravityScale = heroBody->gravityScale;
  else eng::log::Error(object().name + ": HeroStateManager.heroBody: the hero has no Rigidbody2D");
  if (!groundCheckObject)
    eng::log::Error(object().name + ": HeroStateManager.groundCheckObject is not set; the hero never stands");
  // A static flag outlives the hero's object, so a new hero must not inherit it from the last one.
  isOnPlatform = false;
  StartPresentation();
  SwitchState(IdleState);
  // Heard until the hero is first disabled.
  GameEvents* hub = GameEvents::current();
  hub->onHeroMoves.Subscribe(this, &HeroStateManager::HeroMoves);
  hub->onHeroJumps.Subscribe(this, &HeroStateManager::HeroJumps);
}

void HeroStateManager::Update() {
  // State callbacks run only with a body present, which is why HandleJump can use heroBody
  // unchecked.
  if (currentState && heroBody) currentState->UpdateState(*this);
}
void HeroStateManager::FixedUpdate() {
  if (currentState && heroBody) currentState->FixedUpdateState(*this);
}
void HeroStateManager::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (currentState && heroBody) currentState->OnCollisionEnter(*this, c);
}
void HeroStateManager::OnCollisionStay2D(const eng::Collision2D& c) {
  if (currentState && heroBody) currentState->OnCollisionStay(*this, c);
}
void HeroStateManager::OnCollisionExit2D(const eng::Collision2D& c) {
  if (currentState && heroBody) currentState->OnCollisionExit(*this, c);
}
void HeroStateManager::OnTriggerEnter2D(eng::Collider2D* other) {
  if (currentState && heroBody) currentState->OnTriggerEnter(*this, other);
}

// Enters the new state at once, within the caller's own callback, so whatever the old state does
// after this call already happens under the new one. Passing the current state enters it again.
// States have no exit hook; leaving a jump is the one case cleaned up here.
void HeroStateManager::SwitchState(HeroBaseState& state) {
  // However the jump state is left (landing, a refusal, a gate hand, a walk asked for on the way down),
  // the arc's gravity (zero up, multiplied down) must not stay on the body.
  if (currentState == &JumpState && &state != &JumpState) {
    isJumping = false;
    if (heroBody) heroBody->SetGravityScale(defaultGravityScale);
  }
  // Set before EnterState, so that a further switch made inside it would not be overwritten.
  currentState = &state;
  state.EnterState(*this);
}

// Accepts a tapped walk target only while the hero stands, is not locked and has an open way. The
// state switch is left to the current state's next update; during a walk, a new tap simply moves
// the target.
void HeroStateManager::HeroMoves(eng::Vec3 heroTouchPosition) {
  if (!isGrounded() || isMovementLocked) return;
  // A walk across the nearest click barrier would never move: it is not started.
  if (!IsWayOpenTo(heroTouchPosition)) {
    eng::log::Trace("Hero walk refused: a click barrier is in the way");
    return;
  }
  // A walk asked for while the arc still runs (its first or last steps touch the ground) ends the arc.
  if (isJumping && heroBody) heroBody->SetGravityScale(defaultGravityScale);
  touchPosition = heroTouchPosition;
  // With no click effect available, the previous touchVFX stays in use.
  if (const eng::TemplateRef* vfx = services::CursorClickedVFX()) touchVFX = *vfx;
  eng::log::Message("Hero should start moving");
  isMoving = true;
  // While isMoving asks for the walk, isMovingOn tells the walk or push to measure its starting
  // distance again and show the tap effect; the walk also restarts its give-up timer.
  isMovingOn = true;
  isJumping = false;
}

void HeroStateManager::HeroJumps(eng::Vec3 p) {
  if (!isGrounded() || isMovementLocked) return;
  eng::log::Trace("jumpHeightTolerance = " + Num(jumpHeightTolerance));
  const eng::Vec3 hero = object().position();
  // The tolerance itself is already too far: at 1.5, a hero at y 2 accepts a tap at 3.4 but not
  // one at 3.5. A NaN height is refused as well, since the comparison is then false.
  if (!(std::fabs(hero.y - p.y) < jumpHeightTolerance)) return;
  touchPosition = {p.x, hero.y, 0};
  if (const eng::TemplateRef* vfx = services::CursorJumpedVFX()) touchVFX = *vfx;
  // HeroIdle checks isMoving before isJumping, so a flag left set would take the hero through the
  // walk state first.
  isMoving = false;
  heroDirection = p.x < hero.x ? -1 : 1;
  targetX = p.x;
  isJumping = true;
  eng::log::Message("Start Jumping");
}

// Casts a flat capsule down from groundCheckObject, once for each mask in groundLayer, and stops
// at the first hit. The set values are widened a little: a cast distance of 0.2 probes 0.7 units
// down.
bool HeroStateManager::isGrounded() {
  if (!groundCheckObject) {
    // Warned once only, since HeroJump may ask on every frame.
    if (!warnedNoGroundCheck_) eng::log::Warning(object().name + ": HeroStateManager.groundCheckObject is not set");
    warnedNoGroundCheck_ = true;
    return false;
  }
  const eng::Vec3 from = groundCheckObject->position();
  const eng::Vec2 size{groundCheckCollisionBoxSize.x + 0.1f, groundCheckCollisionBoxSize.y + 0.05f};
  for (int mask : groundLayer) {
    eng::RaycastHit2D hit = eng::Physics2D::CapsuleCast({from.x, from.y}, size, eng::CapsuleDirection2D::Horizontal, 0,
                                                        {0, -1}, groundCheckCastDistance + 0.5f, mask);
    if (hit) {
      eng::log::Trace("Hero grounded CapsuleCast");
      return true;
    }
  }
  eng::log::Trace("Hero grounded = false");
  return false;
}

// Works out the arc's timing and resets its progress; heroBody must be set. The body is not pushed
// off here, as HandleJump places it step by step.
void HeroStateManager::StartJump() {
  heroStartPosition = heroBody->position();
  jumpTrack_ = {heroStartPosition.x, heroStartPosition.y, 0};
  elapsedTime = 0;
  float g = std::fabs(eng::Physics2D::gravity().y * heroBody->gravityScale);
  // Without this fallback the time to the peak would be zero divided by zero.
  if (g == 0) {
    eng::log::Warning("Gravity is zero, using default fallback.");
    g = 9.81f;
  }
  // The speed needed to reach jumpHeight under g serves only to derive the times. With g 9.81 and
  // jumpHeight 2 it is about 6.26, which gives 0.64 s to the peak and 1.28 s in all.
  const float launch = std::sqrt(2 * g * jumpHeight);
  timeToPeak = launch / g;
  totalJumpTime = 2 * timeToPeak;
  // Has to come after g has been read from the same scale; from here the body no longer falls on
  // its own on the way up.
  heroBody->SetGravityScale(0);
}

void HeroStateManager::HandleJump() {
  // A negative jumpHeight makes the time NaN, which would pass the landing test below and end up
  // in the body's position.
  if (!(totalJumpTime > 0) || std::isnan(totalJumpTime)) {
    eng::log::Error("Invalid totalJumpTime! Jump cancelled.");
    isJumping = false;
    return;
  }
  elapsedTime += world().time.fixedDeltaTime;
  if (elapsedTime >= totalJumpTime) {
    heroBody->SetVelocity({0, 0});
    // The last step lands exactly on the target's x at the starting height, however far the foot
    // point has come.
    heroBody->SetPosition({touchPosition.x, heroStartPosition.y});
    isJumping = false;
    heroBody->SetGravityScale(defaultGravityScale);
    return;
  }
  if (elapsedTime > timeToPeak) {
    heroBody->SetGravityScale(downwardMovementMultiplier * defaultGravityScale);
    SetHeroCurrentAnimationState(HeroAnimationStates::JumpDown);
  }
  const float t = elapsedTime / totalJumpTime;
  // The foot point advances at most t per step; the arc's height is added on top of it, not of the
  // last written position, so the heights never pile up.
  const eng::Vec3 target{touchPosition.x, touchPosition.y, 0};
  const eng::Vec3 d = target - jumpTrack_;
  const float remaining = d.Length();
  // A remaining way of zero must take the first branch, as the second would divide by it.
  jumpTrack_ = (remaining == 0 || remaining <= t) ? target : jumpTrack_ + d / remaining * t;
  // The added height is a parabola, zero at both ends and highest at t 0.5: with jumpHeight 2, t
  // 0.25 adds 1.5 and t 0.5 adds 2.
  heroBody->SetPosition({jumpTrack_.x, jumpTrack_.y + 4 * jumpHeight * t * (1 - t)});
}

// Squared distances give the same order without a root. The result is null when no barrier exists,
// and of two equally near ones the first visited stays.
eng::Object* HeroStateManager::FindClosestBarrier() const {
  eng::Object* best = nullptr;
  float bestD = std::numeric_limits<float>::infinity();
  const eng::Vec3 p = object().position();
  // Through the world's tag index: a few barriers, not every object of the level, each physics step.
  static const std::string kBarrierTag = "ClickBarrier";
  world().ForEachWithTag(kBarrierTag, [&](eng::Object& b) {
    const eng::Vec3 d = b.position() - p;
    const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
    if (sq < bestD) {
      bestD = sq;
      best = &b;
    }
  });
  return best;
}

// Asks about the stored target, for the states; HeroMoves tests a tap with IsWayOpenTo before
// storing it.
bool HeroStateManager::IsWayOpen() const { return IsWayOpenTo(touchPosition); }

bool HeroStateManager::IsWayOpenTo(eng::Vec3 target) const {
  const eng::Object* b = FindClosestBarrier();
  if (!b) return true;
  // Only the nearest barrier counts, and hero and target must both lie strictly on the same side
  // of it. With the barrier at x 5 and the hero at 3, a target at 4 is open, while 5 or 7 is
  // closed; a hero exactly at 5 has no open way.
  const float bx = b->position().x, hx = object().position().x, tx = target.x;
  return (hx > bx && bx < tx) || (hx < bx && bx > tx);
}

// Attaches the hero to the platform or releases it, depending on isOnPlatform, which is only read
// here and so must be up to date before the call. A null or inactive platform changes nothing.
void HeroStateManager::OnPlatformCheck(eng::Rigidbody2D* platformRb) {
  if (!platformRb || !platformRb->object().activeInHierarchy()) return;
  eng::log::Message(std::string("Is on platform: ") + (isOnPlatform ? "True" : "False"));
  if (isOnPlatform) {
    object().SetParent(&platformRb->object(), true);
    if (heroBody) heroBody->SetVelocity({0, 0});
  } else {
    // Taken before the detach and written back after it, so the hero stays where it stood.
    const eng::Vec3 pos = object().position();
    const float rot = object().rotation();
    object().SetParent(nullptr, true);
    object().SetPositionAndRotation(pos, rot);
    // A dynamic body answers to velocity and gravity again, whatever type it had on the platform.
    if (heroBody) heroBody->SetBodyType(eng::BodyType::Dynamic);
  }
}

bool HeroStateManager::IsTagged(const eng::Collision2D& c, const std::string& tag) {
  const eng::Object* o = c.other;
  // The rigidbody's object goes before the collider's, so a collider on a child counts by the tag
  // of the body it belongs to.
  if (c.otherRigidbody) o = &c.otherRigidbody->object();
  return o && o->CompareTag(tag);
}

}  // namespace beehive
