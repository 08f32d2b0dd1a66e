#pragma once
// Shows (or hides) the heads-up puzzle-points button when any body enters, so the button is there only
// in the stretch of a level where points can be spent.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class UIActivatorTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(UIActivatorTrigger)
 public:
  bool activatePuzzleUnlockPointsBtn = true;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
