#include "game/persistence/drag_puzzle_save_load_manager.h"

#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(DragPuzzleSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<DragPuzzleSaveLoadManager, HoneyDragPuzzleData>();
}  // namespace

void DragPuzzleSaveLoadManager::Save(HoneyDragPuzzleData& data) const { data = record; }

void DragPuzzleSaveLoadManager::Load(const HoneyDragPuzzleData& data) {
  HoneyDragPuzzleData restored = data;
  KeepInsideLevel(SaveType::BeehiveBeginningLvl, "HoneyDragPuzzleData.puzzleKeyPosition", restored.puzzleKeyPosition,
                  record.puzzleKeyPosition);
  record = restored;
}

}  // namespace beehive
