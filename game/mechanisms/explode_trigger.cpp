/*
 * Passes a trigger contact on to the ObjectExplode on the same object once the entering object
 * passes the layer test against explodingObjLayer; a missing collider or a missing ObjectExplode
 * leaves the contact without effect.
 */
#include "game/mechanisms/explode_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/core/layer_test.h"
#include "game/mechanisms/object_explode.h"

namespace beehive {

ENG_REGISTER(ExplodeTrigger)

void ExplodeTrigger::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
  t.Add<ObjectExplode>("ObjectExplode");
}

void ExplodeTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("explodingObjLayer", &ExplodeTrigger::explodingObjLayer);
}

void ExplodeTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), explodingObjLayer)) return;
  if (ObjectExplode* explode = object().GetBehaviour<ObjectExplode>()) explode->ExplodeObject();
}

}  // namespace beehive
