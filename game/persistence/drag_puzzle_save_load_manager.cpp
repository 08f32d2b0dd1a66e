/*
 * Moves the drag puzzle's state between the scene and a save record. Save updates whichever parts
 * are present and then copies out the whole record. Load checks the key position first, then
 * stores the record, sets the key and barrier directly and passes the plate flag on as an event.
 */
#include "game/persistence/drag_puzzle_save_load_manager.h"

#include "engine/core/object.h"
#include "game/core/game_events.h"
#include "game/input/hero_input_links.h"
#include "game/persistence/restored_position.h"
#include "game/persistence/save_part.h"
#include "game/puzzles/drag_puzzle_manager.h"

namespace beehive {

ENG_REGISTER(DragPuzzleSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<DragPuzzleSaveLoadManager, HoneyDragPuzzleData>();
}  // namespace

void DragPuzzleSaveLoadManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("dragPuzzleManager", &DragPuzzleSaveLoadManager::dragPuzzleManager);
  t.Add("dragPuzzleLeftClickBarrier", &DragPuzzleSaveLoadManager::dragPuzzleLeftClickBarrier);
}

// Null when either the manager or its key is missing, so callers need one test for both.
eng::Object* DragPuzzleSaveLoadManager::PuzzleKey() const {
  return dragPuzzleManager ? dragPuzzleManager->puzzleKey.get() : nullptr;
}

void DragPuzzleSaveLoadManager::Save(HoneyDragPuzzleData& data) {
  if (eng::Object* key = PuzzleKey()) record.puzzleKeyPosition = key->position();
  if (dragPuzzleLeftClickBarrier)
    record.isDragPuzzleLeftClickBarrierActive = dragPuzzleLeftClickBarrier->activeInHierarchy();
  // The key plate's flag, when the level has a key plate.
  if (HeroInputLinks::isKeyOnActivator) record.isKeyOnActivator = HeroInputLinks::KeyOnActivator();
  data = record;
}

void DragPuzzleSaveLoadManager::Load(const HoneyDragPuzzleData& data) {
  // data is const, so the key position is checked in this copy, which then also becomes the
  // record.
  HoneyDragPuzzleData restored = data;
  eng::Object* key = PuzzleKey();
  // Comes before the record is replaced: without a key, the fallback is the position from the old
  // record.
  KeepInsideLevel(SaveType::BeehiveBeginningLvl, "HoneyDragPuzzleData.puzzleKeyPosition", restored.puzzleKeyPosition,
                  key ? key->position() : record.puzzleKeyPosition);
  record = restored;
  if (key) key->SetPosition(restored.puzzleKeyPosition);
  if (dragPuzzleLeftClickBarrier) dragPuzzleLeftClickBarrier->SetActive(restored.isDragPuzzleLeftClickBarrierActive);
  if (GameEvents* hub = GameEvents::current()) hub->DragPuzzleDataUpdate(restored.isKeyOnActivator);
}

}  // namespace beehive
