#pragma once
// A clue area: shows the clue button while the hero stands in it and names the clue its clue
// controller holds, for the clue page to show.
#include <string>

#include "engine/core/registry.h"
#include "game/ui/ui_clue_controller.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class UIClueTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(UIClueTrigger)
 public:
  int triggerActivatorLayerMask = 0;  // one layer
  eng::Ref<UIClueController> uiClueController;
  std::string currentClue;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
