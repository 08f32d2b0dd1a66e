#pragma once
// Whether a collider entering a trigger area belongs to a body tagged as asked: the collider's own
// object, or the object of the body it is attached to.
#include <string_view>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace beehive {

inline bool BodyTagged(const eng::Collider2D* c, std::string_view tag) {
  if (!c) return false;
  if (c->object().tag.str() == tag) return true;
  const eng::Rigidbody2D* body = c->attachedRigidbody();
  return body && body->object().tag.str() == tag;
}

}  // namespace beehive
