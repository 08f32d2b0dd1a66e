#pragma once
// Marks a trap and names the trick object that springs it; nothing reads it at run time.
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace beehive {

class TrapsController : public eng::Behaviour {
  ENG_BEHAVIOUR(TrapsController)
 public:
  eng::Ref<eng::Object> trick;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
};

}  // namespace beehive
