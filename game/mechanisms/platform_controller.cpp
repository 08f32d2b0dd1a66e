/*
 * Moves a kinematic raft back and forth between two shore points and looks after the hero's
 * boarding, ride and landing. Update spots an arrival, turns the raft towards the other point and
 * starts that shore's sequence, while FixedUpdate makes a velocity from direction and speed or
 * holds the raft still for a boarding hero. The two sides meet in targetIndex_, speed, boarding_
 * and the static HeroStateManager::isOnPlatform. A static body ends the motion until it is made
 * kinematic again.
 */
#include "game/mechanisms/platform_controller.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tweens.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/hero_platform_trigger.h"
#include "game/mechanisms/mechanism_hero.h"
#include "game/mechanisms/platform_enter_controller.h"

namespace beehive {

ENG_REGISTER(PlatformController)

namespace {

void Show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

// A sign's opacity is that of its sprites.
void FadeSign(const eng::Ref<eng::Object>& sign, float to, float seconds) {
  if (!sign) return;
  for (eng::SpriteRenderer* sprite : sign->GetBehavioursInChildren<eng::SpriteRenderer>(true))
    eng::tween::Fade(sprite, &sprite->color.a, to, seconds);
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

void PlatformController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &PlatformController::id);
  t.Add("points", &PlatformController::points);
  t.Add("speed", &PlatformController::speed);
  t.Add("shouldPauseUponArrival", &PlatformController::shouldPauseUponArrival);
  t.Add("pauseDuration", &PlatformController::pauseDuration);
  t.Add("tagretPoint", &PlatformController::tagretPoint);
  t.Add("leftClickBarrier", &PlatformController::leftClickBarrier);
  t.Add("rightClickBarrier", &PlatformController::rightClickBarrier);
  t.Add("exitSignLeft", &PlatformController::exitSignLeft);
  t.Add("exitSignRight", &PlatformController::exitSignRight);
  t.Add("touchCollider", &PlatformController::touchCollider);
  t.Add("heroPlatformTrigger", &PlatformController::heroPlatformTrigger);
}

void PlatformController::Start() {
  if (GameEvents* hub = GameEvents::current()) hub->onShoreEntrance.Subscribe(this, &PlatformController::ShoreEnter);
  if (points.size() < 2 || !points[0] || !points[1])
    eng::log::Warning("PlatformController on '" + object().name + "': needs two shore points; it will not turn");
  if (tagretPoint) {
    _targetPosition = tagretPoint->position();
    // A first target that is neither shore point leaves targetIndex_ at -1, and Update then
    // accepts whichever shore the raft reaches first.
    for (int i = 0; i < 2 && i < static_cast<int>(points.size()); ++i)
      if (points[i] == tagretPoint.get()) targetIndex_ = i;
  } else {
    eng::log::Warning("PlatformController on '" + object().name + "': tagretPoint is not set; it stays where it is");
    // Aiming at its own position gives DirectionCalculate a length of zero, hence no direction and
    // no motion.
    _targetPosition = object().position();
  }
  _platformRb = object().GetBehaviour<eng::Rigidbody2D>();
  if (_platformRb) _platformRb->SetBodyType(eng::BodyType::Kinematic);
  // Pause sets speed to 0, so the value to come back to is kept here; a speed changed later is
  // lost at the next resume.
  _initialSpeed = speed;
  heroStateManager = mech::LevelHeroState(world());
  if (!heroPlatformTrigger) heroPlatformTrigger = object().GetBehaviourInChildren<HeroPlatformTrigger>(true);
  DirectionCalculate();
}

HeroStateManager* PlatformController::Hero() {
  // The level makes its hero while the scene starts: it may come after this raft's first frame.
  if (!heroStateManager) heroStateManager = mech::LevelHeroState(world());
  return heroStateManager.get();
}

eng::Rigidbody2D* PlatformController::LogBody() {
  if (!_platformRb) _platformRb = object().GetBehaviour<eng::Rigidbody2D>();
  return _platformRb.get();
}

// Stores a unit vector: from (0, 0) to (3, 4) the length is 5 and the direction (0.6, 0.8). Below
// 1e-5 it is zero, which avoids dividing by zero. It is not refreshed while the raft moves, so
// whoever changes the target or places the raft must call this again.
void PlatformController::DirectionCalculate() {
  const eng::Vec3 from = object().position();
  const eng::Vec3 d{_targetPosition.x - from.x, _targetPosition.y - from.y, _targetPosition.z - from.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  _moveDirection = length <= 1e-5f ? eng::Vec3{} : eng::Vec3{d.x / length, d.y / length, d.z / length};
}

// A jump is judged by where it will land, a walk by where the player tapped. With the fallback
// half width of 1.5 and the raft at x 10, a goal of 11.2 is on the deck and 11.6 is not.
bool PlatformController::HeadsForDeck(const HeroStateManager& hero) const {
  if (!hero.isJumping && !hero.isMoving) return false;
  float halfWidth = kDeckHalfWidth;
  if (touchCollider)
    if (const auto* box = touchCollider->GetBehaviour<eng::BoxCollider2D>()) halfWidth = box->size.x / 2;
  const float to = hero.isJumping ? hero.targetX : hero.touchPosition.x;
  return std::fabs(to - object().position().x) <= halfWidth;
}

bool PlatformController::StandsOnDeck(const HeroStateManager& hero) const {
  // The deck's top is the bottom of the hero trigger that sits on it.
  const eng::BoxCollider2D* box =
      heroPlatformTrigger ? heroPlatformTrigger->object().GetBehaviour<eng::BoxCollider2D>() : nullptr;
  // Without a box there is no deck height to compare, so the hero counts as standing and boarding
  // is not held up.
  if (!box) return true;
  const float deckTop = heroPlatformTrigger->object().position().y + box->offset.y - box->size.y / 2;
  return std::fabs(hero.object().position().y - deckTop) < kDeckStandTolerance;
}

// Runs once per physics step as a small state machine: a hero heading for the deck sets boarding_,
// being aboard runs the settle timer, and settling locks the hero for the ride. A hero who turns
// away before getting aboard just clears boarding_, with no lock.
bool PlatformController::HoldForBoardingHero() {
  HeroStateManager* hero = Hero();
  if (!hero) return false;
  if (!HeroStateManager::isOnPlatform && HeadsForDeck(*hero)) {
    boarding_ = true;
    settleTimer_ = 0;
    return true;
  }
  if (!boarding_) return false;
  // Aboard: on until a jump's arc has ended on the deck and the boarding slide to the centre (which runs in the
  // world, so a raft moving off during it leaves the hero behind its centre) is over.
  if (HeroStateManager::isOnPlatform && settleTimer_ < kMaxSettleSeconds &&
      (hero->isJumping || !StandsOnDeck(*hero) || settleTimer_ < kBoardingSlideSeconds)) {
    // Time counts only while aboard, as heading for the deck resets it. At a step of 0.02 s the
    // slide's 0.55 s takes 28 steps, and 2 s ends the hold even if the hero has not settled.
    settleTimer_ += world().time.fixedDeltaTime;
    return true;
  }
  boarding_ = false;
  if (HeroStateManager::isOnPlatform) {
    hero->isMovementLocked = true;
    if (hero->heroBody) hero->heroBody->SetBodyType(eng::BodyType::Kinematic);
  }
  return false;
}

bool PlatformController::HeroWaitsAtLanding() const {
  // Docked at the near shore (its next stop the far one) with the hero on the landing stage, not aboard.
  if (!landing || !landing->HeroWaiting() || HeroStateManager::isOnPlatform) return false;
  // Update sets the target to 0 as soon as point 1 is reached, so both together mean docked;
  // beyond kArrivalDistance from the point the raft no longer waits.
  return targetIndex_ == 0 && points.size() >= 2 && points[1] && Near(1);
}

void PlatformController::FixedUpdate() {
  if (!_platformRb || _platformRb->bodyType == eng::BodyType::Static) return;
  // The boarding check has to come first: it advances the settle timer and locks the hero, and the
  // short circuit would skip it behind a true landing test.
  const bool wait = HoldForBoardingHero() || HeroWaitsAtLanding();
  if (wait != waitingForHero_)
    eng::log::Message(wait ? "Platform waits for the hero to board" : "Platform goes on");
  waitingForHero_ = wait;
  if (wait) {
    _platformRb->SetVelocity({0, 0});
    return;
  }
  const float step = world().time.fixedDeltaTime;
  // With a speed of 100 and a step of 0.02 s the raft moves at 2 units per second along its
  // direction.
  _platformRb->SetVelocity({_moveDirection.x * speed * step, _moveDirection.y * speed * step});
  eng::log::Trace("speed = " + Num(speed));
}

// The zone is a square, so a raft 0.1 off in both x and y, about 0.14 away, still counts. The
// caller must have checked that the point exists.
bool PlatformController::Near(int point) const {
  const eng::Vec3 p = points[point]->position(), at = object().position();
  return std::fabs(at.x - p.x) <= kArrivalDistance && std::fabs(at.y - p.y) <= kArrivalDistance;
}

void PlatformController::Target(int point) {
  targetIndex_ = point;
  _targetPosition = points[point]->position();
  DirectionCalculate();
}

void PlatformController::Update() {
  // A hero trigger carrying another platform's id stops the arrival checks, though FixedUpdate
  // goes on moving the raft.
  if (!heroPlatformTrigger || heroPlatformTrigger->platformID != id) return;
  if (points.size() < 2 || !points[0] || !points[1]) return;
  // An arrival counts once: the raft then heads for the other shore, so standing at a point (paused,
  // or delivered) does not start that shore's sequence again every frame.
  if (targetIndex_ != 1 && Near(0) && !isHeroArrived) {
    // Turning before the sequence starts makes the arrival test false from the next frame on. The
    // isHeroArrived test also keeps a raft already marked as delivered from running this shore
    // again.
    Target(1);
    shore_.Start(this, RightShore());
  } else if (targetIndex_ != 0 && Near(1)) {
    Target(0);
    shore_.Start(this, LeftShore());
  }
}

eng::Sequence PlatformController::RightShore() {
  // The pause runs beside this sequence, which does not wait for it.
  if (shouldPauseUponArrival) PauseAndResumeMovement(pauseDuration);
  // Cleared before the waits, so that a ShoreEnter during them is still seen at the end.
  shoreEntered_ = false;
  Show(rightClickBarrier, false);
  Show(exitSignRight, true);
  FadeSign(exitSignRight, 1, kSignFadeSeconds);
  HeroStateManager* hero = Hero();
  if (hero) {
    hero->isMovementLocked = false;
    if (hero->heroBody) hero->heroBody->SetBodyType(eng::BodyType::Dynamic);
  }
  if (HeroStateManager::isOnPlatform) {
    // FixedUpdate skips a static body, so the raft stays here even after Pause has restored its
    // speed.
    if (_platformRb) _platformRb->SetBodyType(eng::BodyType::Static);
    Show(touchCollider, false);
    isHeroArrived = true;
    eng::log::Message("Hero arrived. Platform ID = " + std::to_string(id));
  } else {
    isHeroArrived = false;
  }
  co_await eng::WaitSeconds(kSignShownSeconds);
  FadeSign(exitSignRight, 0, kSignFadeSeconds);
  co_await eng::WaitSeconds(kSignFadeSeconds);
  // Once the hero is ashore the blocker stays up: the raft behind it is sinking.
  if (!shoreEntered_) Show(rightClickBarrier, false);
  Show(exitSignRight, false);
}

// The sign and the open barrier last at least 2.7 s, 2 shown and 0.7 fading, whatever the pause:
// with a pause of 1 s and nobody boarding, the raft leaves before the sign is gone.
eng::Sequence PlatformController::LeftShore() {
  if (shouldPauseUponArrival) PauseAndResumeMovement(pauseDuration);
  Show(leftClickBarrier, false);
  Show(exitSignLeft, true);
  FadeSign(exitSignLeft, 1, kSignFadeSeconds);
  co_await eng::WaitSeconds(kSignShownSeconds);
  // A hero on the landing stage (or on the way aboard) is waited for, with the way aboard open.
  while (HeroWaitsAtLanding() || boarding_) co_await eng::NextFrame();
  FadeSign(exitSignLeft, 0, kSignFadeSeconds);
  co_await eng::WaitSeconds(kSignFadeSeconds);
  Show(leftClickBarrier, true);
  Show(exitSignLeft, false);
  if (HeroStateManager* hero = Hero()) {
    // Read after the waits, since the hero may have boarded or left during them.
    const bool riding = HeroStateManager::isOnPlatform;
    hero->isMovementLocked = riding;
    if (hero->heroBody) hero->heroBody->SetBodyType(riding ? eng::BodyType::Kinematic : eng::BodyType::Dynamic);
  }
}

void PlatformController::PauseAndResumeMovement(float duration) { Pause(duration).Forget(); }

eng::Task<> PlatformController::Pause(float duration) {
  eng::log::Message("Pausing platform...");
  speed = 0;
  isPaused = true;
  float timer = 0;
  // A duration of zero or less skips the loop and resumes at once; otherwise the pause ends on the
  // first frame that reaches the duration.
  while (timer < duration) {
    co_await eng::NextFrame();
    timer += world().time.deltaTime;
  }
  eng::log::Message("Resuming platform...");
  ResumeMovement();
}

void PlatformController::ResumeMovement() {
  isPaused = false;
  speed = _initialSpeed;
  eng::log::Message("Platform speed resumed");
}

void PlatformController::ShoreEnter() {
  // Tells a RightShore still waiting on its sign not to take the blocker down again.
  shoreEntered_ = true;
  Show(rightClickBarrier, true);
  Show(touchCollider, false);
}

// Body and object are both moved so that physics and scene agree, and the direction is worked out
// afresh because the old one started from another place. The target itself stays.
void PlatformController::PlaceLog(eng::Vec3 position) {
  if (eng::Rigidbody2D* body = LogBody()) body->SetPosition({position.x, position.y});
  object().SetPosition(position);
  DirectionCalculate();
}

}  // namespace beehive
