/*
 * Wakes the fish, lets it jump for a limited time and puts it back to rest, driven by three game
 * events. FishActivated opens the jump window and starts Settle, each accepted jump starts Settle
 * anew, and Settle closes the window. FishPuzzleSolved runs the exit steps on a handle of their
 * own, so they can overlap with settling. The solved flag is static, shared by all fish and by the
 * input code that reads it through the links.
 */
#include "game/puzzles/fish_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/input/hero_input_links.h"
#include "game/input/interactives_input_links.h"
#include "game/input/interactives_input_manager.h"
#include "game/puzzles/throw.h"

namespace beehive {

ENG_REGISTER(FishController)

namespace {
// The hero and interactives input ask about the fish without knowing the puzzles.
[[maybe_unused]] const bool kLinked = [] {
  // Installed during static initialisation, so the links do not depend on a fish being in the
  // scene.
  HeroInputLinks::isFishPuzzleSolved = [] { return FishController::isFishPuzzleSolved; };
  InteractivesInputLinks::fishActivatedOf = [](const eng::Object& o) -> std::optional<bool> {
    const FishController* fish = o.GetBehaviourInParent<FishController>();
    // An empty optional means the object belongs to no fish, which differs from false, a fish that
    // is not awake.
    if (!fish) return std::nullopt;
    return fish->isFishActivated;
  };
  return true;
}();
}  // namespace

void FishController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("timeWhileActive", &FishController::timeWhileActive);
  t.Add("jumpForce", &FishController::jumpForce);
  t.Add("throwTarget", &FishController::throwTarget);
  t.Add("throwArchHeightOnExit", &FishController::throwArchHeightOnExit);
  t.Add("throwDuration", &FishController::throwDuration);
  t.Add("setExitParametersAfter", &FishController::setExitParametersAfter);
  t.Add("deRuruzuFlySfxName", &FishController::deRuruzuFlySfxName);
  t.Add("deRuruzuFlySfxVolume", &FishController::deRuruzuFlySfxVolume);
  t.Add("deRuruzuFlySfxPitch", &FishController::deRuruzuFlySfxPitch);
  t.Add("deRuruzuInteractSfxName", &FishController::deRuruzuInteractSfxName);
  t.Add("deRuruzuInteractSfxVolume", &FishController::deRuruzuInteractSfxVolume);
  t.Add("deRuruzuInteractSfxPitch", &FishController::deRuruzuInteractSfxPitch);
  t.Add("isFishActivated", &FishController::isFishActivated);
  t.Add("rbInitialMass", &FishController::rbInitialMass);
}

void FishController::Start() {
  GameEvents* hub = GameEvents::current();
  hub->onFishActivated.Subscribe(this, &FishController::FishActivated);
  hub->onFishJump.Subscribe(this, &FishController::FishJumps);
  hub->onFishPuzzleSolved.Subscribe(this, &FishController::FishPuzzleSolved);
  if (!sfxManager) sfxManager = services::Sfx();
  fishAnimator = object().GetBehaviourInChildren<eng::Animator>(true);
  rb = object().GetBehaviour<eng::Rigidbody2D>();
  // Being static, the flag outlives the scene objects and has to be cleared for a new start.
  isFishPuzzleSolved = false;
  if (rb) rbInitialMass = rb->mass;
}

void FishController::SetFadeIn(bool on) {
  if (fishAnimator) fishAnimator->SetBool("IsFadeIn", on);
}

void FishController::FishActivated() {
  eng::log::Message("Fish activated");
  isFishActivated = true;
  initialPosition = object().position();
  SetFadeIn(true);
  if (rb) {
    rb->SetBodyType(eng::BodyType::Dynamic);
    // Computed from the stored mass, so waking twice does not divide twice: 3 becomes 1 and stays
    // 1. The same impulse then gives three times the speed.
    rb->SetMass(rbInitialMass / 3);
  }
  fishJumpAllowed = true;
  settle_.Start(this, Settle());
}

void FishController::FishJumps() {
  // Settle leaves the body type alone, so after the first wake it is fishJumpAllowed that refuses
  // late jumps.
  if (!fishJumpAllowed || !rb || rb->bodyType != eng::BodyType::Dynamic) return;
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager) sfxManager->PlayDeRuruzuSFX(deRuruzuFlySfxName, deRuruzuFlySfxVolume, deRuruzuFlySfxPitch, 0, false);
  eng::log::Message("Fish jumps");
  rb->AddImpulse({0, jumpForce});
  if (throwTarget)
    if (Throw* arc = object().GetBehaviour<Throw>()) arc->ThrowTo(throwTarget.get());
  settle_.Start(this, Settle());
}

eng::Sequence FishController::Settle() {
  // With the default 3 s and the 0.5 s drag tween, the jump window closes 3.5 s after this
  // sequence starts; without a body it closes after 3 s.
  co_await eng::WaitSeconds(timeWhileActive);
  SetFadeIn(false);
  if (rb) {
    eng::Rigidbody2D* body = rb.get();
    eng::Tween drag = eng::tween::To<float>(
        body, [body] { return body->linearDrag; }, [body](float d) { body->SetLinearDrag(d); }, kSettledDrag,
        kSettleTweenTime);
    drag.SetEase(eng::Ease::OutQuad);
    co_await drag;
  }
  // Tested again because time has passed in the co_await and the body may be gone.
  if (rb) rb->SetMass(rbInitialMass);
  isFishActivated = false;
  fishJumpAllowed = false;
}

// Relies on initialPosition, which FishActivated records.
eng::Sequence FishController::ReturnAndSettle() {
  eng::Tween back = eng::tween::Move(object(), initialPosition, 2);
  co_await back;
  co_await eng::WaitSeconds(timeWhileActive);
  if (rb) rb->SetMass(rbInitialMass);
  isFishActivated = false;
  fishJumpAllowed = false;
  SetFadeIn(false);
}

void FishController::FishPuzzleSolved(bool isPuzzleSolved) {
  isFishPuzzleSolved = isPuzzleSolved;
  // The flag takes either value, but only true ends the current drag and starts the exit steps.
  if (!isPuzzleSolved) return;
  eng::log::Message("Fish puzzle solved (fish controller) = True");
  InteractivesInputManager::CurrentlyDraggedId.reset();
  exit_.Start(this, ApplyExitParameters());
}

eng::Sequence FishController::ApplyExitParameters() {
  // Late enough for the fish to be clear of the exit area before its arc changes.
  co_await eng::WaitSeconds(setExitParametersAfter);
  if (rb) rb->SetMass(rbInitialMass);
  if (Throw* arc = object().GetBehaviourInParent<Throw>()) {
    arc->throwDuration = throwDuration;
    arc->arcHeight = throwArchHeightOnExit;
  }
}

}  // namespace beehive
