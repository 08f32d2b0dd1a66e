/*
 * Switches a brick's body between static and dynamic as tagged objects touch and leave this part
 * of it. The body is looked up through the parents on each contact; without one, only the message
 * is logged.
 */
#include "game/puzzles/brick_collisions.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"

namespace beehive {

ENG_REGISTER(BrickCollisions)

void BrickCollisions::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (!c.other || c.other->tag != kPinningTag) return;
  if (auto* rb = object().GetBehaviourInParent<eng::Rigidbody2D>()) rb->SetBodyType(eng::BodyType::Static);
  eng::log::Message("Brick collision enter");
}

void BrickCollisions::OnCollisionExit2D(const eng::Collision2D& c) {
  if (!c.other || c.other->tag != kPinningTag) return;
  if (auto* rb = object().GetBehaviourInParent<eng::Rigidbody2D>()) rb->SetBodyType(eng::BodyType::Dynamic);
  eng::log::Message("Brick collision exit");
}

}  // namespace beehive
