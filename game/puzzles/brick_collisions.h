#pragma once
// On a part of a brick: touching an object tagged "YourTag" pins the brick's body (static) until the
// touch ends, when it falls free again (dynamic).
#include "engine/core/registry.h"

namespace beehive {

class BrickCollisions : public eng::Behaviour {
  ENG_BEHAVIOUR(BrickCollisions)
 public:
  static constexpr const char* kPinningTag = "YourTag";
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnCollisionExit2D(const eng::Collision2D& c) override;
};

}  // namespace beehive
