/*
 * Takes a snapshot of world positions in Start and writes it back when the reset event carries the
 * id of resetBtn. The two lists are matched by index, and missing pieces are passed over so that
 * the others are still restored.
 */
#include "game/puzzles/drag_puzzle_manager.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/input/object_id.h"
#include "game/puzzles/drag_controller.h"

namespace beehive {

ENG_REGISTER(DragPuzzleManager)

void DragPuzzleManager::Start() {
  if (puzzleKey) puzzleKeyStartPosition = puzzleKey->position();
  else eng::log::Error(object().name + ": DragPuzzleManager.puzzleKey: not set");
  // Sized to the item list up front, so an empty entry keeps its slot and later indexes still line
  // up.
  dragObjStartPositions.assign(DragPuzzleItems.size(), eng::Vec3{});
  for (std::size_t i = 0; i < DragPuzzleItems.size(); ++i) {
    if (!DragPuzzleItems[i]) continue;
    // The position belongs to the object that carries the DragController, which may be a child of
    // the listed item; RestorePositions looks up the same object.
    if (auto* drag = DragPuzzleItems[i]->GetBehaviourInChildren<DragController>(true))
      dragObjStartPositions[i] = drag->object().position();
  }
  GameEvents::current()->onResetBtnClick.Subscribe(this, &DragPuzzleManager::RestorePositions, eng::Until::Destroyed);
}

void DragPuzzleManager::RestorePositions(int id) {
  if (!resetBtn) return;
  const auto resetId = ObjectId(*resetBtn, "InGameBtn");
  if (!resetId || *resetId != id) return;
  eng::log::Message("ResetBtn clicked");
  if (auto* animator = resetBtn->GetBehaviour<eng::Animator>()) animator->SetTrigger("resetSwitchTrigger");
  if (puzzleKey) {
    // The key may have been deactivated since Start, so it is switched on again before it is put
    // back.
    if (!puzzleKey->activeInHierarchy()) puzzleKey->SetActive(true);
    puzzleKey->SetPosition(puzzleKeyStartPosition);
  }
  // Both lengths are checked because the two lists are separate public fields and may differ in
  // size.
  for (std::size_t i = 0; i < dragObjStartPositions.size() && i < DragPuzzleItems.size(); ++i) {
    if (!DragPuzzleItems[i]) continue;
    auto* drag = DragPuzzleItems[i]->GetBehaviourInChildren<DragController>(true);
    if (!drag) {
      eng::log::Warning(object().name + ": DragPuzzleManager.DragPuzzleItems[" + std::to_string(i) +
                        "]: no DragController on it or its children");
      continue;
    }
    // Ends the drag along with the move; otherwise DragBetweenPointsBehaviour would keep easing
    // the piece towards its old newPosition on the next physics steps.
    drag->isDragEnd = true;
    drag->object().SetPosition(dragObjStartPositions[i]);
  }
}

}  // namespace beehive
