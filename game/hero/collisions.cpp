/*
 * Sets isGateOpen on a trigger entry that finds it clear; otherwise only logs.
 */
#include "game/hero/collisions.h"

#include "engine/log/log.h"

namespace beehive {

ENG_REGISTER(Collisions)

void Collisions::OnTriggerEnter2D(eng::Collider2D*) {
  if (isGateOpen) eng::log::Message("The gate is already open");
  else isGateOpen = true;
}

}  // namespace beehive
