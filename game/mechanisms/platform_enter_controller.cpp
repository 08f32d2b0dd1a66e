/*
 * Readies the raft for a new trip when the hero comes onto the landing stage. Start registers this
 * object as the raft's landing, and the trigger callbacks and physics step keep heroInside_
 * current for the raft to read through HeroWaiting.
 */
#include "game/mechanisms/platform_enter_controller.h"

#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/mechanisms/platform_controller.h"

namespace beehive {

ENG_REGISTER(PlatformEnterController)

void PlatformEnterController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("platformController", &PlatformEnterController::platformController);
}

void PlatformEnterController::Start() {
  if (platformController) platformController->landing = this;
}

void PlatformEnterController::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!mech::IsHero(other) || !heroInside_.Enter()) return;
  PlatformController* log = platformController.get();
  if (!log) return;
  // Delivery leaves the body static, and the raft's FixedUpdate skips static bodies.
  if (eng::Rigidbody2D* body = log->LogBody()) body->SetBodyType(eng::BodyType::Kinematic);
  log->isHeroArrived = false;
  if (log->touchCollider) log->touchCollider->SetActive(true);
}

void PlatformEnterController::OnTriggerExit2D(eng::Collider2D* other) {
  if (mech::IsHero(other)) heroInside_.Exit();
}

void PlatformEnterController::FixedUpdate() { heroInside_.Step(); }

}  // namespace beehive
