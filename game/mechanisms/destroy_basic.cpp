/*
 * Destroys the object that owns the entering collider when it passes the test for the one
 * configured layer; everything else goes through untouched. For a collider on a child object, that
 * child is what gets destroyed, not its parent.
 */
#include "game/mechanisms/destroy_basic.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/core/layer_test.h"

namespace beehive {

ENG_REGISTER(DestroyBasic)

void DestroyBasic::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void DestroyBasic::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("triggerActivatesByLayer", &DestroyBasic::triggerActivatesByLayer);
}

void DestroyBasic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), triggerActivatesByLayer)) return;
  world().Destroy(&other->object());
}

}  // namespace beehive
