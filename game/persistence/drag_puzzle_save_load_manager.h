#pragma once
// Copies the state of the honey drag puzzle into its save record and applies a loaded one: the key's
// position, the left click barrier and whether the key sits on its plate. Parts of the puzzle a scene
// does not wire to it are kept in `record` instead, as they were saved.
#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_beginning_data.h"

namespace beehive {

class DragPuzzleManager;

class DragPuzzleSaveLoadManager : public Singleton<DragPuzzleSaveLoadManager> {
  ENG_BEHAVIOUR(DragPuzzleSaveLoadManager)
 public:
  eng::Ref<DragPuzzleManager> dragPuzzleManager;
  eng::Ref<eng::Object> dragPuzzleLeftClickBarrier;
  HoneyDragPuzzleData record;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Save(HoneyDragPuzzleData& data);
  void Load(const HoneyDragPuzzleData& data);

 private:
  eng::Object* PuzzleKey() const;
};

}  // namespace beehive
