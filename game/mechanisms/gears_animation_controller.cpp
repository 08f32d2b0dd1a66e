/*
 * Turns gears on and off purely through animator speed: starting writes each gear's own speed,
 * stopping ends the sequence and writes 0. Gears without an animator are skipped.
 */
#include "game/mechanisms/gears_animation_controller.h"

#include "engine/core/object.h"

namespace beehive {

ENG_REGISTER(GearsAnimationController)

void GearsAnimationController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("gears", &GearsAnimationController::gears);
}

void GearsAnimationController::StartGearAnimation() {
  // The sequence is used only on an active object; otherwise the speeds are written directly.
  if (object().activeInHierarchy()) running_.Start(this, TurnGears());
  else SetSpeeds();
}

eng::Sequence GearsAnimationController::TurnGears() {
  SetSpeeds();
  co_await eng::NextFrame();
}

void GearsAnimationController::SetSpeeds() {
  for (Gear& g : gears)
    if (g.animator) g.animator->speed = g.speed;
}

void GearsAnimationController::StopGearAnimaton() {
  running_.Stop();
  for (Gear& g : gears)
    if (g.animator) g.animator->speed = 0;
}

}  // namespace beehive
