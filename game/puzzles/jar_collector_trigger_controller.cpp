/*
 * Requests the timeline timelineID when an object that passes the layer mask enters the trigger.
 */
#include "game/puzzles/jar_collector_trigger_controller.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_events.h"
#include "game/core/layer_test.h"

namespace beehive {

ENG_REGISTER(JarCollectorTriggerController)

void JarCollectorTriggerController::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  eng::Rigidbody2D* body = other->attachedRigidbody();
  // The rigid body's object is tested when there is one, so a child collider counts as its jar.
  const eng::Object& entering = body ? body->object() : other->object();
  if (PassesLayerTest(entering, jarLayerMask)) GameEvents::current()->TimelinePlay(timelineID);
}

}  // namespace beehive
