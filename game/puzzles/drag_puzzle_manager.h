#pragma once
// The honey drag puzzle: remembers where its pieces and key started and puts them all back when its
// reset button is tapped.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace beehive {

class DragPuzzleManager : public eng::Behaviour {
  ENG_BEHAVIOUR(DragPuzzleManager)
 public:
  // Each holds a DragController on itself or a child.
  std::vector<eng::Ref<eng::Object>> DragPuzzleItems;
  eng::Ref<eng::Object> puzzleKey;
  // Carries an InGameBtn whose id names it, and an animation state machine.
  eng::Ref<eng::Object> resetBtn;
  std::vector<eng::Vec3> dragObjStartPositions;
  eng::Vec3 puzzleKeyStartPosition;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("DragPuzzleItems", &DragPuzzleManager::DragPuzzleItems);
    t.Add("puzzleKey", &DragPuzzleManager::puzzleKey);
    t.Add("resetBtn", &DragPuzzleManager::resetBtn);
    t.Add("dragObjStartPositions", &DragPuzzleManager::dragObjStartPositions);
    t.Add("puzzleKeyStartPosition", &DragPuzzleManager::puzzleKeyStartPosition);
  }

  void Start() override;
  void RestorePositions(int id);
};

}  // namespace beehive
