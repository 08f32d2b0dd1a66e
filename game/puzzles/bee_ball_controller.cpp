/*
 * Gives a released ball its sounds, its timed removal and, if it explodes, its burst.
 * InstantiateBeeBall schedules the removal and starts Burst; meeting the ground cuts destroyAfter
 * to one second, schedules a second removal and starts Burst with the new time. The two are tied
 * only by destroyAfter, which both the removal and the wait in Burst count from.
 */
#include "game/puzzles/bee_ball_controller.h"

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/audio/sfx_manager.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(BeeBallController)

void BeeBallController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("destroyAfter", &BeeBallController::destroyAfter);
  t.Add("explode", &BeeBallController::explode);
  t.Add("destroyTrickVFX", &BeeBallController::destroyTrickVFX);
  t.Add("beeBallFlySfxName", &BeeBallController::beeBallFlySfxName);
  t.Add("beeBallFlySfxVolume", &BeeBallController::beeBallFlySfxVolume);
  t.Add("beeBallFlySfxPitch", &BeeBallController::beeBallFlySfxPitch);
  t.Add("beeBallHitGroundSfxName", &BeeBallController::beeBallHitGroundSfxName);
  t.Add("beeBallHitGroundSfxVolume", &BeeBallController::beeBallHitGroundSfxVolume);
  t.Add("beeBallHitGroundSfxPitch", &BeeBallController::beeBallHitGroundSfxPitch);
  t.Add("beeBallExplodeSfxName", &BeeBallController::beeBallExplodeSfxName);
  t.Add("beeBallExplodeSfxVolume", &BeeBallController::beeBallExplodeSfxVolume);
  t.Add("beeBallExplodeSfxPitch", &BeeBallController::beeBallExplodeSfxPitch);
  t.Add("hitLayerMask", &BeeBallController::hitLayerMask);
}

void BeeBallController::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

// The manager is looked up on first need, so a ball that meets the ground without
// InstantiateBeeBall having run still has its sound. With no manager the call does nothing.
void BeeBallController::Play(MiscBeesSFX sound, float volume, float pitch) {
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager) sfxManager->PlayMiscBeesSFX(sound, volume, pitch);
}

void BeeBallController::InstantiateBeeBall() {
  sfxManager = services::Sfx();
  Play(beeBallFlySfxName, beeBallFlySfxVolume, beeBallFlySfxPitch);
  world().Destroy(&object(), destroyAfter);
  if (explode) burst_.Start(this, Burst());
}

void BeeBallController::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), hitLayerMask)) return;
  Play(beeBallHitGroundSfxName, beeBallHitGroundSfxVolume, beeBallHitGroundSfxPitch);
  // Has to be set before Burst starts, since Burst works out its wait from it.
  destroyAfter = 1;
  // The earlier of this and the release's schedule removes the ball.
  world().Destroy(&object(), 1);
  if (explode) burst_.Start(this, Burst());
}

eng::Sequence BeeBallController::Burst() {
  // Leaves one second between burst and removal: with destroyAfter at 5 the burst comes at 4
  // seconds, and after a ground hit the wait is 1 - 1 = 0.
  co_await eng::WaitSeconds(destroyAfter - 1);
  // The fade writes straight into each sprite's alpha. It takes 0.1 seconds and so ends well
  // before the ball is removed.
  for (eng::SpriteRenderer* sprite : object().GetBehavioursInChildren<eng::SpriteRenderer>(true))
    eng::tween::Fade(sprite, &sprite->color.a, 0, kFadeSeconds);
  if (destroyTrickVFX.IsSet()) burstVFX_ = world().Instantiate(destroyTrickVFX, object().position(), 0);
  Play(beeBallExplodeSfxName, beeBallExplodeSfxVolume, beeBallExplodeSfxPitch);
}

}  // namespace beehive
