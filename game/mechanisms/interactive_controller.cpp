/*
 * Answers a tap with a sound, a shake and an effect. Start subscribes to the click event,
 * ActivateInteractive picks out the taps meant for this id, and AnimationSequence runs the timed
 * part, then returns the animator to its idle speed and hides the effect.
 */
#include "game/mechanisms/interactive_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(InteractiveContoller)

void InteractiveContoller::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &InteractiveContoller::id);
  t.Add("animator", &InteractiveContoller::animator);
  t.Add("idleAnimationSpeed", &InteractiveContoller::idleAnimationSpeed);
  t.Add("vfx", &InteractiveContoller::vfx);
  t.Add("shouldAnimateOnTouch", &InteractiveContoller::shouldAnimateOnTouch);
  t.Add("sfxName", &InteractiveContoller::sfxName);
  t.Add("volume", &InteractiveContoller::volume);
  t.Add("pitch", &InteractiveContoller::pitch);
}

void InteractiveContoller::Start() {
  sfxManager = services::Sfx();
  if (animator) animator->speed = idleAnimationSpeed;
  GameEvents::current()->onInteractiveClick.Subscribe(this, &InteractiveContoller::ActivateInteractive);
}

void InteractiveContoller::ActivateInteractive(int clickedId) {
  // The event reaches every subscribed interactive, so each filters by its own id; two sharing an
  // id would both react.
  if (clickedId != id) return;
  if (sfxManager) sfxManager->PlayMiscSFX(sfxName, volume, pitch);
  sequence_.Start(this, AnimationSequence());
}

eng::Sequence InteractiveContoller::AnimationSequence() {
  eng::ParticleSystem* effect = vfx ? vfx->GetBehaviourInChildren<eng::ParticleSystem>(true) : nullptr;
  if (vfx) {
    vfx->SetActive(true);
    // A restarted tap plays the effect from its beginning.
    if (effect) {
      effect->Stop();
      effect->Play();
    }
  }
  if (shouldAnimateOnTouch && animator) {
    animator->SetBool("isShaking", true);
    // The idle speed may be 0, its default, at which the shake would stand still.
    animator->speed = 1;
    co_await eng::WaitSeconds(kShakeSeconds);
    // Checked again because the animator may have gone during the wait.
    if (animator) {
      animator->SetBool("isShaking", false);
      animator->speed = idleAnimationSpeed;
    }
  }
  if (vfx) {
    // This wait follows the shake instead of overlapping it: an effect with a duration of 2 is
    // hidden 2.7 seconds after the tap, or after 2 when nothing shakes. Without a particle system
    // the wait is 0.
    co_await eng::WaitSeconds(effect ? effect->duration : 0.0f);
    if (vfx) vfx->SetActive(false);
  }
}

}  // namespace beehive
