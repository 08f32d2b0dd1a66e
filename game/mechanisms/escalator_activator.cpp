/*
 * Locks the hero on entry and starts a delayed sequence that announces the switch on the event
 * hub, with this object's id, and records it on the parent Platform. Entry and exit both go
 * through heroInside_, and leaving is acted on from the physics step, not from the exit event
 * itself.
 */
#include "game/mechanisms/escalator_activator.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/mechanisms/mechanism_hero.h"
#include "game/mechanisms/platform.h"

namespace beehive {

ENG_REGISTER(EscalatorActivator)

void EscalatorActivator::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("escalatorStep", &EscalatorActivator::escalatorStep);
  t.Add("id", &EscalatorActivator::id);
  t.Add("isGoingBackOnExit", &EscalatorActivator::isGoingBackOnExit);
  t.Add("timeToActivate", &EscalatorActivator::timeToActivate);
  t.Add("escalatorSwitch", &EscalatorActivator::escalatorSwitch);
}

void EscalatorActivator::Start() { heroStateManager = mech::LevelHeroState(world()); }

void EscalatorActivator::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!mech::IsHero(other) || !heroInside_.Enter()) return;
  heroOnPlatform = true;
  if (!heroStateManager) heroStateManager = mech::HeroOf(other);
  // Unlocked again by the escalator's arrival.
  if (heroStateManager) heroStateManager->isMovementLocked = true;
  // Entering again during the delay does not restart it, so the time runs from the first entry.
  if (!activation_.IsRunning()) activation_.Start(this, Activate());
}

eng::Sequence EscalatorActivator::Activate() {
  co_await eng::WaitSeconds(timeToActivate);
  if (!heroOnPlatform) co_return;
  escalatorSwitch = true;
  // The parent's record is written before the hub is told, so a listener that reads it already
  // finds the new status.
  if (auto* record = object().GetBehaviourInParent<Platform>()) record->escalatorSwitchStatus = escalatorSwitch;
  GameEvents::current()->EscalatorSwitchChange(id, true);
  eng::log::Message(std::string("Escalator activated. State: Moving to ") + (escalatorSwitch ? "Point B" : "Point A"));
}

void EscalatorActivator::OnTriggerExit2D(eng::Collider2D* other) {
  // Only notes the exit; HeroLeft runs once Step reports it in FixedUpdate.
  if (mech::IsHero(other)) heroInside_.Exit();
}

void EscalatorActivator::FixedUpdate() {
  if (heroInside_.Step()) HeroLeft();
}

void EscalatorActivator::HeroLeft() {
  // Leaving neither raises a switch nor cancels a running delay.
  if (isGoingBackOnExit) {
    // Only this object's flag changes; the status on the parent Platform is not written here.
    escalatorSwitch = false;
    eng::log::Message("Hero exited. Escalator moving back to Point A.");
  } else {
    eng::log::Message("Hero exited. Escalator stays at Point B.");
  }
}

}  // namespace beehive
