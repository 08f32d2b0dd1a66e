/*
 * Points a virtual camera at the level's hero on start. Nothing here retries, so a hero that
 * appears later needs another AimAtHero call.
 */
#include "game/camera/camera_follow_hero.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(CameraFollowHero)

void CameraFollowHero::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("followCamera", &CameraFollowHero::followCamera);
}

void CameraFollowHero::Start() {
  // A camera assigned in the data wins; the one on this object is only the fallback.
  if (!followCamera) followCamera = object().GetBehaviour<eng::VirtualCamera>();
  AimAtHero();
}

bool CameraFollowHero::AimAtHero() {
  eng::Object* hero = services::LevelHero();
  if (!hero || !followCamera) {
    eng::log::Warning("Target object not found!");
    return false;
  }
  followCamera->follow = hero;
  followCamera->Snap();
  eng::log::Trace("Assigned " + hero->name + " as the follow target for " + followCamera->object().name);
  return true;
}

}  // namespace beehive
