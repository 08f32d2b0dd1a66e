#pragma once
// Watches a row of mini hives: when every one of them is full in the same frame, the gate's rotator
// handle pops out.
#include <vector>

#include "engine/core/registry.h"

namespace beehive {

class MiniHivesController : public eng::Behaviour {
  ENG_BEHAVIOUR(MiniHivesController)
 public:
  // Each holds a HiveMiniStateManager on itself or a child.
  std::vector<eng::Ref<eng::Object>> Hives;
  int counter = 0;
  static inline bool isDone = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("Hives", &MiniHivesController::Hives);
    t.Add("counter", &MiniHivesController::counter);
  }
  static void DeclareStatics(eng::StaticTable& t) { t.Add("isDone", &MiniHivesController::isDone); }

  void Start() override;
  void Update() override;
};

}  // namespace beehive
