/*
 * Turns the assigned body static when an object that passes the layer test leaves this trigger.
 * Nothing here gives the body another type again.
 */
#include "game/mechanisms/set_rb_to_static_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/layer_test.h"

namespace beehive {

ENG_REGISTER(SetRBToStaticTrigger)

void SetRBToStaticTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void SetRBToStaticTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("collisionLayer", &SetRBToStaticTrigger::collisionLayer);
  t.Add("rb", &SetRBToStaticTrigger::rb);
}

void SetRBToStaticTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  // The null checks come first because the layer test dereferences the collider.
  if (!other || !rb || !PassesLayerTest(other->object(), collisionLayer)) return;
  rb->SetBodyType(eng::BodyType::Static);
}

}  // namespace beehive
