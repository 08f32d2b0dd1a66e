#pragma once
// The levels that have clues and their clues; a clue trigger asks its controller for the clue's name.
#include <string>

#include "engine/core/registry.h"

namespace beehive {

enum class Level { BeehiveBeginning = 0, BeehiveShaftConveyor = 1, BeehiveSublevel = 2, BeehiveFinish = 3 };
enum class BeehiveBeginningClue { DragPuzzle = 0, MiniHives = 1 };
enum class BeehiveShaftConveyorClue { BrickWall = 0, Vezuviza = 1, HoneyConveyor = 2 };
enum class BeehiveSublevelClue { ReleaseRoved = 0 };
enum class BeehiveFinishClue { ThroneLift = 0 };

// Which level a clue area belongs to and its clue there.
class UIClueController : public eng::Behaviour {
  ENG_BEHAVIOUR(UIClueController)
 public:
  Level level = Level::BeehiveBeginning;
  BeehiveBeginningClue beehiveBeginningClue = BeehiveBeginningClue::DragPuzzle;
  BeehiveShaftConveyorClue beehiveShaftConveyorClue = BeehiveShaftConveyorClue::BrickWall;
  BeehiveSublevelClue beehiveSublevelClue = BeehiveSublevelClue::ReleaseRoved;
  BeehiveFinishClue beehiveFinishClue = BeehiveFinishClue::ThroneLift;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  // The name of this level's clue ("MiniHives"); empty for a level without clues.
  std::string ClueName() const;
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::Level, "BeehiveBeginning", "BeehiveShaftConveyor", "BeehiveSublevel", "BeehiveFinish")
ENG_ENUM_NAMES(beehive::BeehiveBeginningClue, "DragPuzzle", "MiniHives")
ENG_ENUM_NAMES(beehive::BeehiveShaftConveyorClue, "BrickWall", "Vezuviza", "HoneyConveyor")
ENG_ENUM_NAMES(beehive::BeehiveSublevelClue, "ReleaseRoved")
ENG_ENUM_NAMES(beehive::BeehiveFinishClue, "ThroneLift")
