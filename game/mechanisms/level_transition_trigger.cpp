/*
 * Runs the departure from a level once an object of the exiting layer enters the trigger. The
 * enter handler blocks the way back, starts the optional sequence for the leaving object, plays
 * the sounds, fades screen and music, and picks the next scene. Two sequences then run side by
 * side: one moves or hides the object, the other saves the hero and loads the scene. Neither waits
 * for the other.
 */
#include "game/mechanisms/level_transition_trigger.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_manager.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"
#include "game/persistence/hero_save_load_manager.h"
#include "game/persistence/save_system.h"
#include "game/ui/screen_overlay_fading.h"

namespace beehive {

ENG_REGISTER(LevelTransitionTrigger)

void LevelTransitionTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("exitingObjectLayer", &LevelTransitionTrigger::exitingObjectLayer);
  t.Add("exitBlocker", &LevelTransitionTrigger::exitBlocker);
  t.Add("doActionsWithExitingObject", &LevelTransitionTrigger::doActionsWithExitingObject);
  t.Add("deactivateCollidingObject", &LevelTransitionTrigger::deactivateCollidingObject);
  t.Add("deactivateCollidingObjectAfter", &LevelTransitionTrigger::deactivateCollidingObjectAfter);
  t.Add("moveExitingObjectTo", &LevelTransitionTrigger::moveExitingObjectTo);
  t.Add("isReturningToMainMenu", &LevelTransitionTrigger::isReturningToMainMenu);
  t.Add("levelScene", &LevelTransitionTrigger::levelScene);
  t.Add("isHerePortal", &LevelTransitionTrigger::isHerePortal);
  t.Add("portal", &LevelTransitionTrigger::portal);
  t.Add("portalSfxName", &LevelTransitionTrigger::portalSfxName);
  t.Add("portalSfxVolume", &LevelTransitionTrigger::portalSfxVolume);
  t.Add("portalSfxPitch", &LevelTransitionTrigger::portalSfxPitch);
  t.Add("playSfx", &LevelTransitionTrigger::playSfx);
  t.Add("sfxName", &LevelTransitionTrigger::sfxName);
  t.Add("volume", &LevelTransitionTrigger::volume);
  t.Add("pitch", &LevelTransitionTrigger::pitch);
}

// The beehive:: qualifier is needed: inside the class the member hides the free function of the
// same name, and an unqualified call would recurse without end.
bool LevelTransitionTrigger::PassesLayerTest(const eng::Object& o, int layerMask) {
  return beehive::PassesLayerTest(o, layerMask);
}

void LevelTransitionTrigger::Start() {
  sfxManager = services::Sfx();
}

void LevelTransitionTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), exitingObjectLayer)) return;
  eng::Object& leaving = other->object();
  if (exitBlocker) exitBlocker->SetActive(true);
  // The sequence runs on this behaviour, so it is started only while this object is active in the
  // hierarchy.
  if (doActionsWithExitingObject && object().activeInHierarchy())
    leaving_.Start(this, LeavingSequence(eng::Ref<eng::Object>(&leaving)));
  if (isHerePortal) {
    if (portal) portal->SetActive(true);
    if (sfxManager) sfxManager->PlayMiscSFX(portalSfxName, portalSfxVolume, portalSfxPitch);
  }
  // With a portal, the exit sound is held back here and played by Arrived, once the object has
  // finished its move.
  if (playSfx && !isHerePortal && sfxManager) sfxManager->PlayPuzzleActionsSFX(sfxName, volume, pitch);

  if (ScreenOverlayFading* overlay = services::Overlay()) overlay->FadeOut();
  services::FadeLevelMusic(true);
  if (!services::GameManagerPresent()) {
    eng::log::Error("LevelTransitionTrigger on '" + object().name + "': no GameManager to load the next level");
    return;
  }
  if (isReturningToMainMenu) services::SetReturningToMainMenu();
  // A scene set on the trigger wins over the one the level manager would name, so a way back can
  // lead somewhere other than the next level.
  const SceneField* next = levelScene.IsSet() ? &levelScene : services::NextLevelScene();
  if (!next) {
    eng::log::Error("LevelTransitionTrigger on '" + object().name + "': no LevelSceneManager names the next level");
    return;
  }
  services::LevelLeft();
  // ChangeLevel takes the scene by value, so its sequence owns a copy and does not depend on this
  // pointer after it suspends.
  change_.Start(this, ChangeLevel(*next));
}

eng::Sequence LevelTransitionTrigger::ChangeLevel(SceneField next) {
  // Without this the next level would read the flag of the last check point's save.
  if (HeroSaveLoadManager::instance()) co_await SaveSystem::SaveAsynchronously(SaveType::Hero);
  // Loading comes after the awaited save, so the hero file is written before the next level can
  // read it. Without a save manager, loading starts straight away.
  services::LoadLevel(next);
}

eng::Sequence LevelTransitionTrigger::LeavingSequence(eng::Ref<eng::Object> leaving) {
  // This flag governs the move as well as the hiding: when it is off, a set moveExitingObjectTo
  // has no effect.
  if (!deactivateCollidingObject) co_return;
  if (!moveExitingObjectTo) {
    // The one time value has two uses. At 2, an object without a target waits two seconds and is
    // hidden; with a target, it spends those two seconds moving and is hidden on arrival.
    co_await eng::WaitSeconds(deactivateCollidingObjectAfter);
    // Checked again because the object may have been destroyed during the wait.
    if (leaving) leaving->SetActive(false);
    co_return;
  }
  auto arrived = [this, leaving] { Arrived(leaving); };
  eng::tween::MoveLocal(*leaving, moveExitingObjectTo->position(), deactivateCollidingObjectAfter)
      .OnComplete(arrived);
}

void LevelTransitionTrigger::Arrived(eng::Ref<eng::Object> leaving) {
  if (leaving) leaving->SetActive(false);
  if (!isHerePortal) return;
  if (portal) portal->SetActive(false);
  if (sfxManager) sfxManager->PlayPuzzleActionsSFX(sfxName, volume, pitch);
}

}  // namespace beehive
