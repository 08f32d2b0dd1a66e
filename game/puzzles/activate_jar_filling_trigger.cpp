/*
 * Runs the filling of a jar. Start finds the pour animator and the belt's surface effector; a jar
 * coming in sets the pour and its own filling animation going and starts PauseBelt, which holds
 * the belt and plays the sound between two waits. The jar's exit only ends the pour animation,
 * while the sequence brings the belt back by itself.
 */
#include "game/puzzles/activate_jar_filling_trigger.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/surface_effector2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"
#include "game/puzzles/body_tag.h"
#include "game/puzzles/conveyor_controller.h"

namespace beehive {

ENG_REGISTER(ActivateJarFillingTrigger)

void ActivateJarFillingTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  // The animator, surface effector and sound manager are not listed, because Start looks them up.
  t.Add("honeyChunk", &ActivateJarFillingTrigger::honeyChunk);
  t.Add("conveyorBelt", &ActivateJarFillingTrigger::conveyorBelt);
  t.Add("conveyorController", &ActivateJarFillingTrigger::conveyorController);
  t.Add("honeyDropsInJarSfxName", &ActivateJarFillingTrigger::honeyDropsInJarSfxName);
  t.Add("honeyDropsInJarSfxVolume", &ActivateJarFillingTrigger::honeyDropsInJarSfxVolume);
  t.Add("honeyDropsInJarSfxPitch", &ActivateJarFillingTrigger::honeyDropsInJarSfxPitch);
}

void ActivateJarFillingTrigger::Start() {
  if (honeyChunk) animator = honeyChunk->GetBehaviourInChildren<eng::Animator>(true);
  if (conveyorBelt) surfaceEffector = conveyorBelt->GetBehaviour<eng::SurfaceEffector2D>();
  if (animator) animator->SetBool("isActivated", false);
  if (!sfxManager) sfxManager = services::Sfx();
}

void ActivateJarFillingTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!BodyTagged(other, "Jar")) return;
  if (animator) animator->SetBool("isActivated", true);
  eng::Rigidbody2D* body = other->attachedRigidbody();
  // The collider may sit on a child of the jar, so the search for the animator starts from the
  // object that carries the body, if there is one.
  eng::Object& jar = body ? body->object() : other->object();
  if (auto* jarAnimator = jar.GetBehaviourInChildren<eng::Animator>(true)) jarAnimator->SetBool("isFilling", true);
  pause_.Start(this, PauseBelt());
}

void ActivateJarFillingTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  if (BodyTagged(other, "Jar") && animator) animator->SetBool("isActivated", false);
}

eng::Sequence ActivateJarFillingTrigger::PauseBelt() {
  // The belt stands for 0.3 + 0.7 = 1 second in all, with the sound 0.3 seconds in.
  if (surfaceEffector) surfaceEffector->SetEnabled(false);
  co_await eng::WaitSeconds(kPourDelay);
  // Asked for again in case the service was not there yet at Start; without it the pause runs
  // silently.
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager)
    sfxManager->PlayBeehiveConveyorJarSFX(honeyDropsInJarSfxName, honeyDropsInJarSfxVolume, honeyDropsInJarSfxPitch,
                                          0, false);
  co_await eng::WaitSeconds(kFillTime);
  // A belt switched off meanwhile stays off.
  if (surfaceEffector) surfaceEffector->SetEnabled(conveyorController && conveyorController->toggleSwitch);
}

}  // namespace beehive
