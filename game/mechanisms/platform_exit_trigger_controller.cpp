/*
 * Turns the hero's leaving of this trigger into a shore event and, after a delay, a sinking raft.
 * The callbacks just record contacts in heroInside_; the physics step decides when a leaving
 * counts and calls HeroWentAshore.
 */
#include "game/mechanisms/platform_exit_trigger_controller.h"

#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tweens.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(PlatformExitTriggerController)

void PlatformExitTriggerController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("platformRb", &PlatformExitTriggerController::platformRb);
}

void PlatformExitTriggerController::OnTriggerEnter2D(eng::Collider2D* other) {
  if (mech::IsHero(other)) heroInside_.Enter();
}

void PlatformExitTriggerController::OnTriggerExit2D(eng::Collider2D* other) {
  if (mech::IsHero(other)) heroInside_.Exit();
}

void PlatformExitTriggerController::FixedUpdate() {
  // A leaving counts once no entry follows at once (a body type change of the hero reports both).
  if (heroInside_.Step()) HeroWentAshore();
}

void PlatformExitTriggerController::HeroWentAshore() {
  if (GameEvents* hub = GameEvents::current()) hub->ShoreEntered();
  sink_.Start(this, Sink());
}

eng::Sequence PlatformExitTriggerController::Sink() {
  co_await eng::WaitSeconds(kSinkDelaySeconds);
  eng::Rigidbody2D* body = platformRb.get();
  if (!body) co_return;
  // Made static before the tweens start, so the raft's own physics step sets no velocity against
  // them.
  body->SetBodyType(eng::BodyType::Static);
  eng::Object& log = body->object();
  // The end height comes from this trigger, not from the raft: a trigger at y 2 gives a local y of
  // -3.
  eng::tween::MoveLocalY(log, object().position().y - kSinkDepth, kSinkSeconds);
  eng::tween::Rotate(log, kTiltDegrees, kTiltSeconds);
}

}  // namespace beehive
