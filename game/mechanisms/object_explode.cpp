/*
 * Hides an object with an effect and a sound, and can bring it back later. Start records the
 * object's position, ExplodeObject launches the sequence, and the sequence carries out delay,
 * burst, hiding and restore in that order. The restore wait comes from a spinning wheel if one is
 * found, otherwise from this behaviour's own setting.
 */
#include "game/mechanisms/object_explode.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/mechanisms/spinning_wheel_controller.h"

namespace beehive {

ENG_REGISTER(ObjectExplode)

void ObjectExplode::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("explosionVFX", &ObjectExplode::explosionVFX);
  t.Add("objectToExplode", &ObjectExplode::objectToExplode);
  t.Add("shouldExplode", &ObjectExplode::shouldExplode);
  t.Add("shouldPlaySFX", &ObjectExplode::shouldPlaySFX);
  t.Add("shouldAutoRestore", &ObjectExplode::shouldAutoRestore);
  t.Add("delayBeforeExplosion", &ObjectExplode::delayBeforeExplosion);
  t.Add("timeToRestore", &ObjectExplode::timeToRestore);
  t.Add("sfxName", &ObjectExplode::sfxName);
  t.Add("volume", &ObjectExplode::volume);
  t.Add("pitch", &ObjectExplode::pitch);
}

void ObjectExplode::Start() {
  sfxManager = services::Sfx();
  // Taken once at start, so a restore returns the object here even if it had moved before it
  // burst.
  if (objectToExplode) objectToExplodeInitialPosition = objectToExplode->position();
}

void ObjectExplode::ExplodeObject() {
  if (!shouldExplode || !objectToExplode) return;
  sequence_.Start(this, ExplodeSequence());
}

eng::Sequence ObjectExplode::ExplodeSequence() {
  if (delayBeforeExplosion > 0) co_await eng::WaitSeconds(delayBeforeExplosion);
  // The object may have been destroyed during the delay, so it is checked again before its
  // position is read.
  if (!objectToExplode) co_return;
  if (explosionVFX.IsSet()) world().Instantiate(explosionVFX, objectToExplode->position(), 0);
  if (shouldPlaySFX && sfxManager) sfxManager->PlayMiscSFX(sfxName, volume, pitch);
  objectToExplode->SetActive(false);
  if (!shouldAutoRestore) co_return;

  eng::Object* parent = object().parent();
  eng::Object* grandparent = parent ? parent->parent() : nullptr;
  // The wheel is looked for exactly two levels above this object. One placed on the direct parent
  // or higher up is not found, and timeToRestore applies.
  SpinningWheelController* wheel = grandparent ? grandparent->GetBehaviour<SpinningWheelController>() : nullptr;
  if (wheel) {
    eng::log::Message("SpinningWheelController found. Restoring wheel");
    // Copied before the event and the wait, so the wheel is not touched once the sequence resumes.
    const float restoreTime = wheel->rotationRestoreTime;
    GameEvents::current()->RestoreWheel(wheel->id);
    co_await eng::WaitSeconds(restoreTime);
  } else {
    eng::log::Message("SpinningWheelController not found. Restoring wheel failed");
    co_await eng::WaitSeconds(timeToRestore);
  }
  if (!objectToExplode) co_return;
  objectToExplode->SetActive(true);
  // The position is put back on every restore, undoing any movement since Start.
  objectToExplode->SetPosition(objectToExplodeInitialPosition);
}

}  // namespace beehive
