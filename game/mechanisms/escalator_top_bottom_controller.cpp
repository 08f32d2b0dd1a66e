/*
 * Moves an escalator's platform between a top and a bottom point in answer to switch events. Start
 * takes the id from the platform's trigger, restores a saved position and leaves the machinery at
 * rest. EscalatorSwitchChange filters the events, chooses the end and starts EscalatorGoesTo,
 * whose tween moves the platform and calls Arrived when it completes. The flag isEscalatorMoving
 * is raised with the accepted switch and lowered in Arrived, and it turns away switches in
 * between. The platform's place is kept in platformData, which is read at the start and written
 * after each trip.
 */
#include "game/mechanisms/escalator_top_bottom_controller.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/circular_progress_controller.h"
#include "game/mechanisms/gears_animation_controller.h"
#include "game/mechanisms/hero_platform_trigger.h"
#include "game/mechanisms/mechanism_hero.h"
#include "game/mechanisms/moving_texture_controller.h"
#include "game/mechanisms/platform.h"

namespace beehive {

ENG_REGISTER(EscalatorTopBottomController)

void EscalatorTopBottomController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("escalatorMovingSFX", &EscalatorTopBottomController::escalatorMovingSFX);
  t.Add("escalatorMovingVolume", &EscalatorTopBottomController::escalatorMovingVolume);
  t.Add("escalatorMovingPitch", &EscalatorTopBottomController::escalatorMovingPitch);
  t.Add("escalatorArrivedSFX", &EscalatorTopBottomController::escalatorArrivedSFX);
  t.Add("escalatorArrivedVolume", &EscalatorTopBottomController::escalatorArrivedVolume);
  t.Add("escalatorArrivedPitch", &EscalatorTopBottomController::escalatorArrivedPitch);
  t.Add("escalatorPlatform", &EscalatorTopBottomController::escalatorPlatform);
  t.Add("topPoint", &EscalatorTopBottomController::topPoint);
  t.Add("bottomPoint", &EscalatorTopBottomController::bottomPoint);
  t.Add("exitSignDown", &EscalatorTopBottomController::exitSignDown);
  t.Add("exitSignUp", &EscalatorTopBottomController::exitSignUp);
  t.Add("isInitialPointBottom", &EscalatorTopBottomController::isInitialPointBottom);
  t.Add("ropesController", &EscalatorTopBottomController::ropesController);
  t.Add("gearsAnimationController", &EscalatorTopBottomController::gearsAnimationController);
  t.Add("platformData", &EscalatorTopBottomController::platformData);
}

void EscalatorTopBottomController::Start() {
  sfxManager = services::Sfx();
  if (escalatorPlatform) heroPlatformTrigger = escalatorPlatform->GetBehaviourInChildren<HeroPlatformTrigger>(true);
  GameEvents::current()->onEscalatorSwitchChange.Subscribe(this, &EscalatorTopBottomController::EscalatorSwitchChange);
  if (ropesController) ropesController->StopMovingTexture();
  if (gearsAnimationController) gearsAnimationController->StopGearAnimaton();
  isEscalatorMoving = false;
  // The id is not among the declared fields: it comes from the platform's trigger, and without one
  // this method leaves it as it was, 0 by default.
  if (heroPlatformTrigger) id = heroPlatformTrigger->platformID;
  heroStateManager = mech::LevelHeroState(world());
  if (!escalatorPlatform) {
    eng::log::Warning("EscalatorTopBottomController on '" + object().name + "': escalatorPlatform is not set");
    return;
  }
  if (platformData) {
    const eng::Vec3 saved = platformData->currentLocationPoint;
    // A zero point means nothing was saved: the platform keeps its place in the scene.
    if (saved.x * saved.x + saved.y * saved.y + saved.z * saved.z >= 1e-10f) escalatorPlatform->SetLocalPosition(saved);
    // Written back after the optional restore, so the record holds the platform's real place even
    // when it began as zero.
    platformData->currentLocationPoint = escalatorPlatform->localPosition();
  }
}

void EscalatorTopBottomController::EscalatorSwitchChange(int switchId, bool isChanged) {
  // The event is shared, so switches meant for other escalators arrive here too and are dropped,
  // as are those that come while this object is inactive.
  if (switchId != id || !object().activeInHierarchy()) {
    eng::log::Message("Escalator isn't active yet");
    return;
  }
  eng::log::Message("Trying ro move escalator. id = " + std::to_string(switchId));
  if (!isChanged || isEscalatorMoving) return;
  // Checked before isEscalatorMoving is raised: with a point missing no trip would start, no
  // arrival would lower the flag, and later switches would be refused.
  if (!escalatorPlatform || !topPoint || !bottomPoint) {
    eng::log::Warning("EscalatorTopBottomController on '" + object().name +
                      "': escalatorPlatform, topPoint or bottomPoint is not set");
    return;
  }
  eng::log::Message("Moving escalator");
  isEscalatorMoving = true;
  if (ropesController) ropesController->StartMovingTexture();
  if (gearsAnimationController) gearsAnimationController->StartGearAnimation();
  // With the top point at height 10, a platform at 8.5 is above 8 and goes down, while one at 8 or
  // at 3 goes up. A platform halfway therefore goes to the top.
  const bool goDown = escalatorPlatform->position().y > topPoint->position().y - kNearTop;
  trip_.Start(this, EscalatorGoesTo(goDown ? bottomPoint : topPoint));
}

// The target is passed by value, so the sequence keeps its own reference while it is suspended.
eng::Sequence EscalatorTopBottomController::EscalatorGoesTo(eng::Ref<eng::Object> location) {
  if (!location || !escalatorPlatform) co_return;
  // The moving sound loops until Arrived stops it by the same name.
  if (sfxManager)
    sfxManager->PlayMechSFX(escalatorMovingSFX, escalatorMovingVolume, escalatorMovingPitch, 0, true);
  // A trip to the bottom shows its progress on exitSignUp, a trip to the top on exitSignDown. If
  // the chosen sign is not set, the one from the previous trip stays active.
  eng::Object* sign = location.get() == bottomPoint.get() ? exitSignUp.get() : exitSignDown.get();
  if (sign) activeSign = sign;
  const eng::Vec3 destination = location->position();
  eng::log::Message("Escalator goes to + " + mech::PointText(destination));
  // Ends a tween left from an earlier trip, so that two of them never pull the platform towards
  // different places.
  tween_.Kill();
  // The arrival runs from the tween, so it happens even if this sequence is cut short.
  tween_ = eng::tween::Move(*escalatorPlatform, destination, kTripSeconds)
               .SetEase(eng::Ease::Linear)
               .OnUpdate([self = eng::Ref<EscalatorTopBottomController>(this)](float progress) {
                 // The tween may outlive this controller, so its callbacks hold a checked
                 // reference instead of a bare pointer.
                 if (!self) return;
                 self->escalatorMovingProgress = progress;
                 // The ring is left alone while the hero rides on a platform, but
                 // escalatorMovingProgress is still kept up to date.
                 if (!HeroStateManager::isOnPlatform) self->ShowProgress(progress);
               })
               .OnComplete([self = eng::Ref<EscalatorTopBottomController>(this), destination] {
                 if (self) self->Arrived(destination);
               });
  co_await tween_;
}

// Undoes what the accepted switch began, in one place: ropes, gears, looping sound, progress and
// the moving flag. The position is stored before the flag is lowered, so the record is current by
// the time another switch can be accepted.
void EscalatorTopBottomController::Arrived(eng::Vec3 destination) {
  if (ropesController) ropesController->StopMovingTexture();
  if (gearsAnimationController) gearsAnimationController->StopGearAnimaton();
  eng::log::Message("Escalator arived + " + mech::PointText(destination));
  if (sfxManager) {
    sfxManager->StopMechSFX(escalatorMovingSFX);
    sfxManager->PlayMechSFX(escalatorArrivedSFX, escalatorArrivedVolume, escalatorArrivedPitch);
  }
  escalatorMovingProgress = 0;
  // The ring is emptied directly, without the test for a riding hero that the tween makes.
  ShowProgress(0);
  GetPlatformPosition();
  isEscalatorMoving = false;
  // This class never sets the lock itself; an arrival clears it whether or not the hero was
  // riding.
  if (heroStateManager) heroStateManager->isMovementLocked = false;
}

void EscalatorTopBottomController::ShowProgress(float progress) {
  if (!activeSign) return;
  if (auto* ring = activeSign->GetBehaviour<CircularProgressController>()) ring->UpdateProgress(progress);
}

void EscalatorTopBottomController::GetPlatformPosition() {
  if (!platformData || !escalatorPlatform) return;
  // Stored in local coordinates because Start restores it with SetLocalPosition; a world position
  // would misplace a platform whose parent is not at the origin.
  platformData->currentLocationPoint = escalatorPlatform->localPosition();
  eng::log::Message("platformData.currentLocationPoint = " + mech::PointText(platformData->currentLocationPoint));
}

}  // namespace beehive
