#pragma once
// Freezes a body for good once an object of the given layer leaves the area (a pushed block that has
// left its track stays where it stopped).
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
}  // namespace eng

namespace beehive {

class SetRBToStaticTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(SetRBToStaticTrigger)
 public:
  int collisionLayer = 0;
  eng::Ref<eng::Rigidbody2D> rb;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
