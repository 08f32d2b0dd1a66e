/*
 * Turns the hero's entry into a sound, a check point notice and a background save, in that order.
 * The save runs as a task that builds the list of files and waits for the write; the sign sequence
 * starts only after that write has succeeded, so a flash means the progress is stored.
 */
#include "game/mechanisms/check_point_trigger.h"

#include <exception>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"
#include "game/persistence/save_system.h"

namespace beehive {

ENG_REGISTER(CheckPointTrigger)

void CheckPointTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("saveSign", &CheckPointTrigger::saveSign);
  t.Add("sceneDataToSave", &CheckPointTrigger::sceneDataToSave);
  t.Add("checkPointSfxName", &CheckPointTrigger::checkPointSfxName);
  t.Add("checkPointSfxVolume", &CheckPointTrigger::checkPointSfxVolume);
  t.Add("checkPointSfxPitch", &CheckPointTrigger::checkPointSfxPitch);
}

void CheckPointTrigger::Start() {
  sfxManager = services::Sfx();
}

// Nothing here remembers an earlier visit, so each entry of the hero plays the sound and starts a
// save again.
void CheckPointTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !other->object().CompareTag("Hero")) return;
  if (sfxManager) sfxManager->PlayMiscSFX(checkPointSfxName, checkPointSfxVolume, checkPointSfxPitch);
  services::CheckPointReached(&object());
  lastSave_ = SaveSequence();
}

eng::Task<> CheckPointTrigger::SaveSequence() {
  try {
    std::vector<SaveType> files{SaveType::Hero};
    // Asked at the time of the save, so the list has five entries with a companion in the level
    // and four without.
    if (services::LevelCompanion()) files.push_back(SaveType::Companion);
    files.insert(files.end(), {SaveType::Game, SaveType::ControlActivatorsPanel, sceneDataToSave});
    // One write for all of them, so the frame never waits for the disk; it ends at the first failure.
    co_await SaveSystem::SaveAllAsync(std::move(files));
    // The object may have been switched off while the write was running, so its state is read
    // after the wait.
    if (saveSign && object().activeInHierarchy()) sign_.Start(this, SignSequence());
  } catch (const eng::TaskCanceled&) {
    // Cancellation is passed on and not logged as a failed save.
    throw;
  } catch (const std::exception& e) {
    eng::log::Error("CheckPointTrigger on '" + object().name + "': saving stopped: " + e.what());
  }
}

eng::Sequence CheckPointTrigger::SignSequence() {
  eng::Animator* animator = saveSign ? saveSign->GetBehaviourInChildren<eng::Animator>(true) : nullptr;
  if (!animator) co_return;
  // A reference is held across the wait, so an animator destroyed in that quarter second is
  // noticed below and left alone.
  eng::Ref<eng::Animator> held = animator;
  held->SetBool("isActivated", true);
  co_await eng::WaitSeconds(0.25f);
  if (held) held->SetBool("isActivated", false);
}

}  // namespace beehive
