// The hero's presentation side: every assignment of the animation state switches the skeletal
// animation on track 0, the particle and trail effects and, for refusals and pokes, the busy flag.
#include <cmath>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/tasks/awaitables.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/hero/hero_thoughts_controller.h"

namespace beehive {

// Adds the animation and effect fields to the same table that Declare fills; Declare calls it
// last.
void HeroStateManager::DeclarePresentation(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("idleAnimationName", &HeroStateManager::idleAnimationName);
  t.Add("moveAnimationName", &HeroStateManager::moveAnimationName);
  t.Add("moveBackwardAnimationName", &HeroStateManager::moveBackwardAnimationName);
  t.Add("pushAnimationName", &HeroStateManager::pushAnimationName);
  t.Add("jumpAnimationName", &HeroStateManager::jumpAnimationName);
  t.Add("jumpUpAnimationName", &HeroStateManager::jumpUpAnimationName);
  t.Add("jumpDownAnimationName", &HeroStateManager::jumpDownAnimationName);
  t.Add("nopeAnimationName", &HeroStateManager::nopeAnimationName);
  t.Add("pokeAnimationName", &HeroStateManager::pokeAnimationName);
  t.Add("moveToIdleAnimationName", &HeroStateManager::moveToIdleAnimationName);
  t.Add("heroSkeletonAnimation", &HeroStateManager::heroSkeletonAnimation);
  t.Add("pushVFXSource", &HeroStateManager::pushVFXSource);
  t.Add("moveVFXSource", &HeroStateManager::moveVFXSource);
  t.Add("bubblesVFXSource", &HeroStateManager::bubblesVFXSource);
  t.Add("jumpVFXSource", &HeroStateManager::jumpVFXSource);
}

// Start calls this before its first SwitchState, because entering idle already sets a pose.
void HeroStateManager::StartPresentation() {
  TakeSkeleton();
  sfxManager = services::Sfx();
}

// Finds the skeleton on demand and keeps pointers to its track state and pose. A hero without one
// gets false, and the next call searches again, so a skeleton that turns up later is still used.
bool HeroStateManager::TakeSkeleton() {
  if (!heroSkeletonAnimation) {
    heroSkeletonAnimation = object().GetBehaviourInChildren<eng::SkeletonAnimation>(true);
    // These pointers belong to the previous skeleton; left in place, they would keep the block
    // below from taking the new one's.
    skeletonTrackState = nullptr;
    skeleton = nullptr;
  }
  if (!heroSkeletonAnimation) return false;
  if (!skeletonTrackState) {
    skeletonTrackState = &heroSkeletonAnimation->state();
    skeleton = &heroSkeletonAnimation->skeletonPose();
  }
  return true;
}

// Keeps the animation and its duration for the callers' timing. If the name is not found,
// animationDuration stays at the value of the last animation that was.
void HeroStateManager::LookUp(const std::string& animation) {
  if (!TakeSkeleton()) return;
  heroAnimation = heroSkeletonAnimation->skeletonData().FindAnimation(animation);
  if (heroAnimation) animationDuration = heroAnimation->duration;
  else eng::log::Warning(object().name + ": the hero's skeleton has no animation '" + animation + "'");
}

// Switches the effects, stops the running sequence and starts the one for the new state. The new
// value is not compared with the old, so setting the same state again restarts its animation. Idle
// and Move change their effects here, while the push, jump and refusal sequences change theirs
// themselves.
void HeroStateManager::SetHeroCurrentAnimationState(HeroAnimationStates v) {
  switch (v) {
    case HeroAnimationStates::Idle:
      StopHeroVFX(pushVFXSource.get());
      StopHeroVFX(moveVFXSource.get());
      PlayHeroVFX(bubblesVFXSource.get());
      StopHeroVFX(jumpVFXSource.get());
      break;
    case HeroAnimationStates::Move:
      PlayHeroVFX(moveVFXSource.get());
      StopHeroVFX(pushVFXSource.get());
      PlayHeroVFX(bubblesVFXSource.get());
      StopHeroVFX(jumpVFXSource.get());
      break;
    case HeroAnimationStates::Nope:
    case HeroAnimationStates::Poke:
      // Raised before the sequence starts, so HeroNope::UpdateState cannot find it clear on its
      // first check and leave at once.
      isNope = true;
      break;
    default:
      break;
  }
  // A sequence left waiting would still act later. If a 2 s refusal were followed by another after
  // 1 s, the first would clear isNope 1 s into the second.
  heroAnimationSequence.Stop();
  eng::Sequence next;
  switch (v) {
    case HeroAnimationStates::Idle: next = HeroIdleAnimation(); break;
    case HeroAnimationStates::Move: next = HeroMoveAnimation(); break;
    case HeroAnimationStates::Push: next = HeroPushAnimation(); break;
    case HeroAnimationStates::Jump: next = HeroJumpAnimation(); break;
    case HeroAnimationStates::JumpUp: next = HeroJumpUpAnimation(); break;
    case HeroAnimationStates::JumpDown: next = HeroJumpDownAnimation(); break;
    case HeroAnimationStates::Nope: next = HeroNopeAnimation(); break;
    case HeroAnimationStates::Poke: next = HeroPokeAnimation(); break;
  }
  // An inactive hero starts no sequence, yet the new state is still recorded below.
  if (next.IsValid() && object().activeInHierarchy()) heroAnimationSequence.Start(this, std::move(next));
  _currentAnimationState = v;
}

// Starts the move-to-idle clip at once and queues the looping idle clip behind it on the same
// track.
eng::Sequence HeroStateManager::HeroIdleAnimation() {
  if (!TakeSkeleton()) co_return;
  skeletonTrackState->timeScale = 1.1f;
  entry = skeletonTrackState->SetAnimation(0, moveToIdleAnimationName, true);
  // Idle does no LookUp of its own, so the blend lasts as long as the animation looked up last,
  // such as the walk's.
  entry->mixDuration = animationDuration;
  skeletonTrackState->AddAnimation(0, idleAnimationName, true, 0);
}

eng::Sequence HeroStateManager::HeroMoveAnimation() {
  LookUp(moveAnimationName);
  // The pace is taken once, here; later changes of movingSpeed reach the clip only when the pose
  // is set again.
  if (skeletonTrackState) skeletonTrackState->timeScale = movingSpeed;
  // The hero faces the way the walk takes it (the walk's own rule: left only when the target lies left
  // of the hero); walking left has its own animation.
  heroDirection = touchPosition.x - object().position().x >= 0 ? 1 : -1;
  targetX = touchPosition.x;
  // HeroMove sets this pose again when its direction no longer matches heroDirection, which is how
  // the clip flips in the middle of a walk.
  if (heroDirection == -1) {
    eng::log::Message("Setting animation to MoveBack");
    if (skeletonTrackState) skeletonTrackState->SetAnimation(0, moveBackwardAnimationName, true);
  } else {
    eng::log::Message("Setting animation to Move");
    if (skeletonTrackState) skeletonTrackState->SetAnimation(0, moveAnimationName, true);
  }
  co_return;
}

eng::Sequence HeroStateManager::HeroPushAnimation() {
  // The duration found here matters beyond the animation: HeroPush multiplies each step by
  // animationDuration, so a longer clip means a faster push.
  LookUp(pushAnimationName);
  if (skeletonTrackState) {
    skeletonTrackState->timeScale = movingSpeed;
    skeletonTrackState->SetAnimation(0, pushAnimationName, true);
  }
  PlayHeroVFX(pushVFXSource.get());
  StopHeroVFX(moveVFXSource.get());
  PlayHeroVFX(bubblesVFXSource.get());
  co_return;
}

eng::Sequence HeroStateManager::HeroJumpAnimation() {
  LookUp(jumpAnimationName);
  if (skeletonTrackState) {
    skeletonTrackState->timeScale = movingSpeed;
    // Played once, unlike the looping walk and push clips.
    skeletonTrackState->SetAnimation(0, jumpAnimationName, false);
  }
  StopHeroVFX(pushVFXSource.get());
  StopHeroVFX(moveVFXSource.get());
  StopHeroVFX(bubblesVFXSource.get());
  PlayHeroVFX(jumpVFXSource.get());
  co_return;
}

// Takes over the same effects as the Jump pose, with the clip for the way up; HeroJump enters with
// this one.
eng::Sequence HeroStateManager::HeroJumpUpAnimation() {
  LookUp(jumpUpAnimationName);
  if (skeletonTrackState) {
    skeletonTrackState->timeScale = movingSpeed;
    skeletonTrackState->SetAnimation(0, jumpUpAnimationName, false);
  }
  StopHeroVFX(pushVFXSource.get());
  StopHeroVFX(moveVFXSource.get());
  StopHeroVFX(bubblesVFXSource.get());
  PlayHeroVFX(jumpVFXSource.get());
  co_return;
}

// Leaves the effects alone, so those started by JumpUp carry on through the fall.
eng::Sequence HeroStateManager::HeroJumpDownAnimation() {
  LookUp(jumpDownAnimationName);
  if (skeletonTrackState) {
    skeletonTrackState->timeScale = movingSpeed;
    skeletonTrackState->SetAnimation(0, jumpDownAnimationName, false);
  }
  co_return;
}

eng::Sequence HeroStateManager::HeroNopeAnimation() {
  LookUp(nopeAnimationName);
  if (skeletonTrackState) {
    skeletonTrackState->timeScale = movingSpeed;
    skeletonTrackState->SetAnimation(0, nopeAnimationName, false);
  }
  StopHeroVFX(pushVFXSource.get());
  StopHeroVFX(moveVFXSource.get());
  StopHeroVFX(bubblesVFXSource.get());
  PlayHeroVFX(jumpVFXSource.get());
  // Clearing the flag after this wait is what lets HeroNope go back to idle. Another pose set
  // meanwhile stops the sequence, and the line after the wait then does not run.
  co_await eng::WaitSeconds(animationDuration);
  isNope = false;
}

eng::Sequence HeroStateManager::HeroPokeAnimation() {
  PlayHeroSound("Surprised");
  LookUp(pokeAnimationName);
  if (skeletonTrackState) {
    skeletonTrackState->timeScale = 1.1f;
    skeletonTrackState->SetAnimation(0, pokeAnimationName, false);
    if (auto current = skeletonTrackState->GetCurrent(0)) current->loop = false;
    // The poke's duration is the delay, so the looping idle follows the single poke without
    // another state change.
    skeletonTrackState->AddAnimation(0, idleAnimationName, true, animationDuration);
  }
  co_return;
}

// Starts whichever of the two effects the object carries; a null object is ignored, so unset
// sources need no check by the callers.
void HeroStateManager::PlayHeroVFX(eng::Object* heroVFX) {
  if (!heroVFX) return;
  if (auto* particles = heroVFX->GetBehaviour<eng::ParticleSystem>()) particles->Play();
  if (auto* trail = heroVFX->GetBehaviour<eng::TrailRenderer>()) trail->time = 0.2f;
}

void HeroStateManager::StopHeroVFX(eng::Object* heroVFX) {
  if (!heroVFX) return;
  if (auto* particles = heroVFX->GetBehaviour<eng::ParticleSystem>()) particles->Stop();
  // A trail is switched through its lifetime, not by disabling it: 0 leaves nothing to draw, and
  // PlayHeroVFX gives it 0.2 s again.
  if (auto* trail = heroVFX->GetBehaviour<eng::TrailRenderer>()) trail->time = 0;
}

void HeroStateManager::PlayerVFX(const eng::TemplateRef& vfx) {
  // With no effect set, the tap sound at the end is skipped too.
  if (!vfx.IsSet()) return;
  // The effect keeps the tap's height only when that is more than 1 unit away from a point 0.2
  // below the hero, and otherwise snaps to that point. For a hero at y 2 the point is 1.8: a tap
  // at 2.5 spawns at 1.8, a tap at 3 spawns at 3.
  const float below = object().position().y - 0.2f;
  vfxPosition = {touchPosition.x, std::fabs(touchPosition.y - below) > 1 ? touchPosition.y : below, 0};
  world().Instantiate(vfx, vfxPosition, 0);
  if (sfxManager) sfxManager->PlayHeroSFX(HeroSFX::Move, 0.75f, 1);
}

// Finds the sound by its enum name and casts the index to HeroSFX, which holds only while the
// enum's values count up from 0 in the order of its names. An unknown name plays nothing and logs
// a warning.
void HeroStateManager::PlayHeroSound(const char* sound) {
  if (!sfxManager) return;
  const std::string name = sound;
  const auto& names = eng::EnumNames<HeroSFX>::Names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) {
      sfxManager->PlayHeroSFX(static_cast<HeroSFX>(i), 1, 1);
      return;
    }
  eng::log::Warning(object().name + ": no hero sound named '" + name + "'");
}

void HeroStateManager::ShowThought(eng::Object* thought) {
  if (!thought) {
    eng::log::Warning(object().name + ": HeroStateManager.heroNopeReason is not set; no thought bubble shown");
    return;
  }
  // The linked object is asked first, then the hero's own children; a warning follows only when
  // neither has a controller.
  HeroThoughtsController* thoughts =
      heroThoughtsController ? heroThoughtsController->GetBehaviour<HeroThoughtsController>() : nullptr;
  if (!thoughts) thoughts = object().GetBehaviourInChildren<HeroThoughtsController>(true);
  if (thoughts) thoughts->ActivateThought(thought);
  else eng::log::Warning(object().name + ": HeroStateManager.heroThoughtsController has no HeroThoughtsController");
}

}  // namespace beehive
