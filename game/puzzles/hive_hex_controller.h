#pragma once
// The tappable side of a hive cell: a tap on it (the interactives input raises onHexoClick with this
// id) opens the cell beside it.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Animator;
}

namespace beehive {

class HiveHexController : public eng::Behaviour {
  ENG_BEHAVIOUR(HiveHexController)
 public:
  int id = 0;
  eng::Ref<eng::Animator> hexAnimator;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &HiveHexController::id); }
  // Taps find the cell by its collider.
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void HexoClick(int clickedId);

 private:
  eng::Sequence Click();
  eng::SequenceHandle click_;
};

}  // namespace beehive
