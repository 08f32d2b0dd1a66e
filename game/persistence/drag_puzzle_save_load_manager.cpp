#include "game/persistence/drag_puzzle_save_load_manager.h"

namespace beehive {

ENG_REGISTER(DragPuzzleSaveLoadManager)

void DragPuzzleSaveLoadManager::Save(HoneyDragPuzzleData& data) const { data = record; }

void DragPuzzleSaveLoadManager::Load(const HoneyDragPuzzleData& data) { record = data; }

}  // namespace beehive
