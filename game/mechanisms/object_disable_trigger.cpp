/*
 * Switches one object off when a collider of the chosen layer enters the trigger.
 */
#include "game/mechanisms/object_disable_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/core/layer_test.h"

namespace beehive {

ENG_REGISTER(ObjectDisableTrigger)

void ObjectDisableTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("activatingObjectLayer", &ObjectDisableTrigger::activatingObjectLayer);
  t.Add("objectToDisable", &ObjectDisableTrigger::objectToDisable);
}

void ObjectDisableTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), activatingObjectLayer)) return;
  // Nothing here switches the object on again, so later entries leave it hidden unless other code
  // shows it.
  if (objectToDisable) objectToDisable->SetActive(false);
}

}  // namespace beehive
