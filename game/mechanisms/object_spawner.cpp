/*
 * Spawns copies of a template on a timer, switched on and off by an event that carries a spawner
 * id.
 */
#include "game/mechanisms/object_spawner.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(ObjectSpawner)

void ObjectSpawner::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("objectToSpawn", &ObjectSpawner::objectToSpawn);
  t.Add("timeInterval", &ObjectSpawner::timeInterval);
  t.Add("id", &ObjectSpawner::id);
}

void ObjectSpawner::Start() {
  GameEvents::current()->onAllowInstantiation.Subscribe(this, &ObjectSpawner::ControlInstantiation);
}

void ObjectSpawner::ControlInstantiation(int instantiatorId, bool allowed) {
  if (instantiatorId != id) return;
  // The old loop ends before a new one starts, so a repeated permission never doubles the drops;
  // it restarts the interval with an immediate copy.
  spawning_.Stop();
  spawning_.Start(this, Spawn(allowed));
}

eng::Sequence ObjectSpawner::Spawn(bool allowed) {
  if (!objectToSpawn.IsSet()) co_return;
  // allowed is this sequence's own copy and does not change, so a running loop ends from outside,
  // through the handle.
  while (allowed) {
    world().Instantiate(objectToSpawn, object().position(), 0);
    co_await eng::WaitSeconds(timeInterval);
  }
}

}  // namespace beehive
