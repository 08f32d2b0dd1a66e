/*
 * Runs the companion bee: its flights to a touched point, its light, its mirroring and its
 * animations. BeeFly only records a target and faces the bee; FixedUpdate then moves it there step
 * by step. BeeClick toggles between a dark bee seated with the hero and a lit one on its own,
 * using a tween for the way back. Flight and tween both write the position, so the flight flags
 * are cleared before a tween starts, and the tween is killed when the bee is released.
 */
#include "game/companion/companion_bee_controller.h"

#include <cmath>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_manager.h"
#include "game/companion/companion_manager.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

ENG_REGISTER(CompanionBeeController)

void CompanionBeeController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &CompanionBeeController::id);
  t.Add("beeLight", &CompanionBeeController::beeLight);
  t.Add("movingSpeed", &CompanionBeeController::movingSpeed);
  t.Add("sfxPokeName", &CompanionBeeController::sfxPokeName);
  t.Add("sfxPokeVolume", &CompanionBeeController::sfxPokeVolume);
  t.Add("sfxPokePitch", &CompanionBeeController::sfxPokePitch);
  t.Add("isLightOn", &CompanionBeeController::isLightOn);
  t.Add("isCompanionMoving", &CompanionBeeController::isCompanionMoving);
  t.Add("isMovementStarted", &CompanionBeeController::isMovementStarted);
  t.Add("touchPosition", &CompanionBeeController::touchPosition);
  t.Add("distanceToTouch", &CompanionBeeController::distanceToTouch);
  t.Add("initialScale", &CompanionBeeController::initialScale);
  t.Add("localScaleOnStart", &CompanionBeeController::localScaleOnStart);
  t.Add("companionDirection", &CompanionBeeController::companionDirection);
  t.Add("isFlipped", &CompanionBeeController::isFlipped);
  t.Add("targetX", &CompanionBeeController::targetX);
}

void CompanionBeeController::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
  t.Add<CompanionManager>("CompanionManager");
}

void CompanionBeeController::Awake() {
  // The authored scale is the unmirrored one until the first flight request says otherwise.
  localScaleOnStart = object().localScale();
  // Kept positive in x because UnmirrorIfFlipped restores this scale to undo a mirroring.
  localScaleOnStart.x = std::fabs(localScaleOnStart.x);
  initialScale = object().localScale();
}

void CompanionBeeController::Start() {
  sfxManager = services::Sfx();
  eng::Object* companion = services::LevelCompanion();
  // Without a level companion, this object stands in for it.
  if (!companion) companion = &object();
  companionManager = companion->GetBehaviour<CompanionManager>();
  if (!companionManager) companionManager = object().GetBehaviour<CompanionManager>();
  Hero();
  skeletonAnimationBee = object().GetBehaviourInChildren<eng::SkeletonAnimation>(true);
  // The first flight's direction is judged against where the bee starts.
  targetX = object().position().x;
  if (companionManager && companionManager->isCompanionStatic) TurnLight(true);
}

// Looks the hero up on first need and again on each call until one is found, so a hero spawned
// after Start is still picked up. May return null.
HeroStateManager* CompanionBeeController::Hero() {
  if (!heroStateManager) {
    if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();
    if (!heroStateManager) heroStateManager = world().FindObjectOfType<HeroStateManager>();
  }
  return heroStateManager.get();
}

std::string CompanionBeeController::StateName() const {
  // Flying hides the light state, whichever it is.
  if (isCompanionMoving) return "Flying";
  return isLightOn ? "LightOn" : "LightOff";
}

void CompanionBeeController::BeeFly(eng::Vec3 flyTo) {
  // A mirrored scale is not recorded, so the restoring scale stays unmirrored.
  if (object().localScale().x >= 0) localScaleOnStart = object().localScale();
  initialScale = object().localScale();
  eng::log::Message("Initial scale: " + std::to_string(initialScale.x));
  touchPosition = flyTo;
  isCompanionMoving = true;
  // Call this once per request: it also overwrites the target the next request is compared with.
  const int direction = GetCompanionDirection(flyTo);
  eng::Vec3 scale = object().localScale();
  // An x scale of -0.5 becomes 0.5 for a flight right; for a flight left it is already mirrored
  // and stays.
  if (direction >= 0) {
    object().SetLocalScale({std::fabs(initialScale.x), scale.y, scale.z});
    isFlipped = false;
  } else if (scale.x > 0) {
    object().SetLocalScale({-scale.x, scale.y, scale.z});
    isFlipped = true;
    eng::log::Message("flipped scale: " + std::to_string(-scale.x));
  }
}

// An equal x counts as right. If the last target was 4 and the new one is 2, the answer is left,
// even if the bee is still at 0.
int CompanionBeeController::GetCompanionDirection(eng::Vec3 currentTouchPosition) {
  // Against the previous target, not the bee's position, as for the hero.
  if (currentTouchPosition.x < targetX) {
    companionDirection = -1;
    eng::log::Message("Moving left");
  } else {
    companionDirection = 1;
    eng::log::Message("Moving right");
  }
  targetX = currentTouchPosition.x;
  return companionDirection;
}

void CompanionBeeController::FixedUpdate() {
  if (isCompanionMoving) {
    // Starts the roll once per flight, not on each step; the flag is cleared on arrival or when
    // the flight is cancelled.
    if (!isMovementStarted) {
      isMovementStarted = true;
      StartBeeRolling();
    }
    const eng::Vec3 at = object().position();
    distanceToTouch = (touchPosition - at).Length();
    // Closer than this counts as arrived, and the bee stays where it is.
    if (distanceToTouch > 0.1f) {
      const float step = movingSpeed * world().time.deltaTime;
      // Landing on the target when it lies within one step prevents overshooting. With a speed of
      // 10 and a step time of 0.02 the step is 0.2, so at a distance of 1 the bee covers a fifth
      // of the way.
      object().SetPosition(distanceToTouch <= step ? touchPosition : at + (touchPosition - at) * (step / distanceToTouch));
    } else {
      isCompanionMoving = false;
      isMovementStarted = false;
    }
  }
  touchPosition.z = 0;
}

void CompanionBeeController::TurnLight(bool isOn) {
  // The flag changes even when no light object is assigned, so the toggling in BeeClick still
  // works.
  isLightOn = isOn;
  if (beeLight) beeLight->SetActive(isOn);
}

void CompanionBeeController::ActivateBee() {
  // A bee that is already lit does not poke or sound again.
  if (isLightOn) return;
  StartBeePoking();
  TurnLight(true);
}

void CompanionBeeController::UnmirrorIfFlipped() {
  if (object().localScale().x < 0) object().SetLocalScale(localScaleOnStart);
  isFlipped = false;
}

// Prepares the bee for its return without moving it: light off, unmirrored, flight cancelled and
// rolling.
void CompanionBeeController::ReturnBeeToHero() {
  TurnLight(false);
  UnmirrorIfFlipped();
  // A flight under way would pull the bee off the tween to the hero, and off the seat afterwards.
  isCompanionMoving = false;
  isMovementStarted = false;
  StartBeeRolling();
}

void CompanionBeeController::BeeClick(int companionId) {
  // Clicks carry a companion's id, and those for other bees are ignored.
  if (companionId != id) return;
  eng::log::Message("Companion light switch");
  if (isLightOn) {
    TurnLight(false);
    UnmirrorIfFlipped();
    // Cancelled before the tween begins, or FixedUpdate would keep pulling the bee towards the old
    // target.
    isCompanionMoving = false;
    isMovementStarted = false;
    StartBeeRolling();
    HeroStateManager* hero = Hero();
    eng::Object* slot = hero ? hero->companionSlot.get() : nullptr;
    // By now the bee is already dark and rolling; without a slot it simply stays in place.
    if (!slot) {
      eng::log::Warning(object().name + ": CompanionBeeController: the hero has no companionSlot to return to");
      return;
    }
    // A tween left from an earlier click must not compete with the new one for the bee's position.
    slotTween_.Kill();
    slotTween_ = CompanionManager::TweenToSlot(object(), *slot, 1.f).OnComplete([this, slot = eng::Ref<eng::Object>(slot)] {
      // Seated in the slot itself, so the bee rides with the hero from here on.
      if (slot) object().SetParent(slot.get(), true);
      // Must follow the parenting, because it zeroes the local position, which is meant relative
      // to the slot.
      AttachBeeToHero();
    });
  } else {
    TurnLight(true);
    StartBeePoking();
    // Stops a return still in progress; otherwise its completion would seat the released bee on
    // the hero again.
    slotTween_.Kill();
    object().SetParent(nullptr, true);
  }
}

void CompanionBeeController::AttachBeeToHero() {
  const eng::Vec3 scale = object().localScale();
  initialScale = scale;
  // Clears any mirroring left in the x scale, so the seated bee faces the same way as its slot.
  object().SetLocalScale({std::fabs(scale.x), scale.y, scale.z});
  object().SetLocalPosition({0, 0, 0});
  StartBeePoking();
  eng::log::Message("Companion Attached");
}

void CompanionBeeController::StartBeeRolling() { StartAnimation(Animation::Roll); }
void CompanionBeeController::StartBeePoking() { StartAnimation(Animation::Poke); }
void CompanionBeeController::StartTurningBeeToBall() { StartAnimation(Animation::Ball); }

// Both paths run the same step functions. An active bee goes through the one shared sequence slot,
// a hidden one calls the steps directly.
void CompanionBeeController::StartAnimation(Animation animation) {
  if (object().activeInHierarchy()) {
    switch (animation) {
      case Animation::Roll: animationSequence_.Start(this, Roll()); break;
      case Animation::Poke: animationSequence_.Start(this, Poke()); break;
      case Animation::Ball: animationSequence_.Start(this, Ball()); break;
    }
    return;
  }
  // A hidden bee runs no sequences; its animation is set all the same, for when it is shown.
  animationSequence_.Stop();
  switch (animation) {
    case Animation::Roll: RollSteps(); break;
    case Animation::Poke: PokeSteps(); break;
    case Animation::Ball: BallSteps(); break;
  }
}

eng::Sequence CompanionBeeController::Roll() {
  // The steps do their work without waiting; the single frame's wait comes after them.
  RollSteps();
  co_await eng::NextFrame();
}

eng::Sequence CompanionBeeController::Poke() {
  PokeSteps();
  co_await eng::NextFrame();
}

eng::Sequence CompanionBeeController::Ball() {
  BallSteps();
  co_await eng::NextFrame();
}

void CompanionBeeController::RollSteps() {
  if (!skeletonAnimationBee) return;
  eng::AnimationState& state = skeletonAnimationBee->state();
  // Played once, so that the looping idle queued behind it on the same track gets its turn.
  state.SetAnimation(0, "roll", false)->loop = false;
  state.AddAnimation(0, "idle", true, 0);
}

void CompanionBeeController::PokeSteps() {
  // Before the skeleton check, so a bee without an animation is still heard.
  PlayPokeSound();
  if (!skeletonAnimationBee) return;
  eng::AnimationState& state = skeletonAnimationBee->state();
  state.SetAnimation(0, "poke", false)->loop = false;
  state.AddAnimation(0, "idle", true, 0);
}

void CompanionBeeController::BallSteps() {
  PlayPokeSound();
  if (!skeletonAnimationBee) return;
  eng::AnimationState& state = skeletonAnimationBee->state();
  state.SetAnimation(0, "turnToBall", false)->loop = false;
  state.AddAnimation(0, "rollingBall", true, 0);
  // The ball keeps turning over once it has formed.
  if (eng::TrackEntryPtr current = state.GetCurrent(0)) current->loop = true;
}

void CompanionBeeController::PlayPokeSound() {
  // Tried again here in case the sound manager was not available at Start; without one the poke is
  // silent.
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager) sfxManager->PlayRovedSFX(sfxPokeName, sfxPokeVolume, sfxPokePitch, 0, false);
}

}  // namespace beehive
