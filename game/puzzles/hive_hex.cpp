/*
 * Runs a hive cell through opening, closing and idling as a chain of sequences on the single
 * handle cell_. OnOpening starts Opening, which ends in EndOfOpening; that starts Closing, which
 * calls EndOfClosing and so leads to Idling, so one call runs the whole cycle. OnTouch starts a
 * separate branch that only replays the opening animation. The same methods are registered as
 * animation events, so a clip can also enter the chain midway. phase_ names the step begun last.
 */
#include "game/puzzles/hive_hex.h"

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/run_env.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"
#include "game/puzzles/bee_ball_controller.h"
#include "game/puzzles/throw.h"

namespace beehive {

ENG_REGISTER(HiveHex)

void HiveHex::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("tricks", &HiveHex::tricks);
  t.Add("throwTo", &HiveHex::throwTo);
  t.Add("isThereTricks", &HiveHex::isThereTricks);
  t.Add("isThereOpenCloseAnimation", &HiveHex::isThereOpenCloseAnimation);
  t.Add("hiveCellOpeningSfxName", &HiveHex::hiveCellOpeningSfxName);
  t.Add("hiveCellOpeningSfxVolume", &HiveHex::hiveCellOpeningSfxVolume);
  t.Add("hiveCellOpeningSfxPitch", &HiveHex::hiveCellOpeningSfxPitch);
  t.Add("hiveCellClosingSfxName", &HiveHex::hiveCellClosingSfxName);
  t.Add("hiveCellClosingSfxVolume", &HiveHex::hiveCellClosingSfxVolume);
  t.Add("hiveCellClosingSfxPitch", &HiveHex::hiveCellClosingSfxPitch);
  t.Add("hiveCellInteractionSfxName", &HiveHex::hiveCellInteractionSfxName);
  t.Add("hiveCellInteractionSfxVolume", &HiveHex::hiveCellInteractionSfxVolume);
  t.Add("hiveCellInteractionSfxPitch", &HiveHex::hiveCellInteractionSfxPitch);
  t.Add("hiveCellSlidingSfxName", &HiveHex::hiveCellSlidingSfxName);
  t.Add("hiveCellSlidingSfxVolume", &HiveHex::hiveCellSlidingSfxVolume);
  t.Add("hiveCellSlidingSfxPitch", &HiveHex::hiveCellSlidingSfxPitch);
  t.Add("trickIndex", &HiveHex::trickIndex);
  t.Add("m_CurrentClipLength", &HiveHex::m_CurrentClipLength);
}

void HiveHex::Awake() {
  hexAnimator = object().GetBehaviour<eng::Animator>();
  // Cells of the same name with equally long trick lists draw the same series of indices in a run.
  random_.seed(static_cast<std::uint32_t>(eng::RunSeed() ^ std::hash<std::string>{}(object().name)));
  RegisterAnimationEvent("OnOpening", [this] { OnOpening(); });
  RegisterAnimationEvent("OnClosing", [this] { OnClosing(); });
  RegisterAnimationEvent("OnIdle", [this] { OnIdle(); });
  RegisterAnimationEvent("OnTouch", [this] { OnTouch(); });
  RegisterAnimationEvent("StartTouchedAnimation", [this] { StartTouchedAnimation(); });
  RegisterAnimationEvent("StopTouchedAnimation", [this] { StopTouchedAnimation(); });
  RegisterAnimationEvent("EndOfOpening", [this] { EndOfOpening(); });
  RegisterAnimationEvent("EndOfClosing", [this] { EndOfClosing(); });
}

void HiveHex::Start() { sfxManager = services::Sfx(); }

std::string HiveHex::StateName() const { return phase_; }

void HiveHex::PlaySound(BeehiveHiveCellSFX sound, float volume, float pitch) {
  if (sfxManager) sfxManager->PlayBeehiveHiveCellSFX(sound, volume, pitch);
}

void HiveHex::SetSpeed(float speed) {
  if (hexAnimator) hexAnimator->speed = speed;
}

void HiveHex::OnOpening() { cell_.Start(this, Opening()); }

eng::Sequence HiveHex::Opening() {
  phase_ = "Opening";
  // Read before the waits, so the trick appears where the cell was when it began to open.
  const eng::Vec3 position = object().position();
  if (hexAnimator) hexAnimator->Play("Opening", 0);
  // The empty check also protects ReleaseTrick, whose range would otherwise run from 0 to -1. A
  // trick comes out at 0.3 s and closing starts at 1.3 s; without tricks, closing starts at 2 s.
  if (isThereTricks && !tricks.empty()) {
    if (isThereOpenCloseAnimation) PlaySound(hiveCellOpeningSfxName, hiveCellOpeningSfxVolume, hiveCellOpeningSfxPitch);
    else PlaySound(hiveCellInteractionSfxName, hiveCellInteractionSfxVolume, hiveCellInteractionSfxPitch);
    co_await eng::WaitSeconds(kTrickDelay);
    ReleaseTrick(position);
    co_await eng::WaitSeconds(kOpenAfterTrick);
  } else {
    PlaySound(hiveCellSlidingSfxName, hiveCellSlidingSfxVolume, hiveCellSlidingSfxPitch);
    co_await eng::WaitSeconds(kSlideOpen);
  }
  // Has to stay last: it hands cell_, the handle this sequence runs on, to Closing.
  EndOfOpening();
}

void HiveHex::ReleaseTrick(eng::Vec3 position) {
  // Both bounds are included: three tricks give 0, 1 or 2.
  trickIndex = std::uniform_int_distribution<int>(0, static_cast<int>(tricks.size()) - 1)(random_);
  trickAction = world().Instantiate(tricks[static_cast<std::size_t>(trickIndex)], position, 0);
  eng::Object* trick = trickAction.get();
  if (!trick) return;  // the engine has said why
  if (auto* ball = trick->GetBehaviour<BeeBallController>()) ball->InstantiateBeeBall();
  if (!throwTo) return;
  if (auto* thrower = trick->GetBehaviour<Throw>()) thrower->ThrowTo(throwTo.get());
}

void HiveHex::EndOfOpening() {
  if (hexAnimator) {
    hexAnimator->SetBool("isOpening", false);
    hexAnimator->SetBool("isClosing", true);
  }
  SetSpeed(0);
  cell_.Start(this, Closing());
}

void HiveHex::OnClosing() { cell_.Start(this, Closing()); }

eng::Sequence HiveHex::Closing() {
  phase_ = "Closing";
  if (isThereOpenCloseAnimation) PlaySound(hiveCellClosingSfxName, hiveCellClosingSfxVolume, hiveCellClosingSfxPitch);
  // EndOfOpening left the animator at speed 0, so it has to run again for the clip to move.
  SetSpeed(1);
  if (hexAnimator) hexAnimator->Play("Closing", 0);
  // Called right after Play, not at the clip's end, so the flags and phase_ turn to idle while the
  // clip may still be running.
  EndOfClosing();
  co_await eng::NextFrame();
}

void HiveHex::EndOfClosing() {
  if (hexAnimator) {
    hexAnimator->SetBool("isClosing", false);
    hexAnimator->SetBool("isIdle", true);
  }
  cell_.Start(this, Idling());
}

eng::Sequence HiveHex::Idling() {
  phase_ = "Idle";
  // Nothing follows the wait; it keeps IsBusy true for half a second, and phase_ stays "Idle"
  // afterwards.
  co_await eng::WaitSeconds(0.5f);
}

void HiveHex::OnIdle() {
  eng::log::Message("Idle");
  SetSpeed(0);
}

void HiveHex::OnTouch() {
  if (hexAnimator) {
    const std::vector<float> clips = hexAnimator->ClipLengths();
    // Without an animator or clips the earlier length is kept. Touched waits half of it: 1.2 s
    // gives 0.6 s.
    if (!clips.empty()) m_CurrentClipLength = clips.front();
  }
  cell_.Start(this, Touched());
}

eng::Sequence HiveHex::Touched() {
  phase_ = "Touched";
  SetSpeed(1);
  if (hexAnimator) hexAnimator->Play("Opening", 0);
  co_await eng::WaitSeconds(m_CurrentClipLength / 2);
}

void HiveHex::StartTouchedAnimation() { SetSpeed(1); }
void HiveHex::StopTouchedAnimation() { SetSpeed(0); }

void HiveHex::DestroytouchedTrick(eng::Object* trick) {
  if (!trick) {
    eng::log::Message("Trick is null");
    return;
  }
  world().Destroy(trick, 0.1f);
}

}  // namespace beehive
