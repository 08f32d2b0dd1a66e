#pragma once
// Copies the state of the honey drag puzzle into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/beehive_beginning_data.h"

namespace beehive {

class DragPuzzleSaveLoadManager : public Singleton<DragPuzzleSaveLoadManager> {
  ENG_BEHAVIOUR(DragPuzzleSaveLoadManager)
 public:
  HoneyDragPuzzleData record;

  void Save(HoneyDragPuzzleData& data) const;
  void Load(const HoneyDragPuzzleData& data);
};

}  // namespace beehive
