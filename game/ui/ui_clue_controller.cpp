/*
 * Turns the level chosen on a clue area into the name of its clue. Each level has its own enum
 * field, and only the one that matches level is read: BeehiveShaftConveyor with Vezuviza gives
 * "Vezuviza", whatever the other fields hold.
 */
#include "game/ui/ui_clue_controller.h"

namespace beehive {

ENG_REGISTER(UIClueController)

void UIClueController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("level", &UIClueController::level);
  t.Add("beehiveBeginningClue", &UIClueController::beehiveBeginningClue);
  t.Add("beehiveShaftConveyorClue", &UIClueController::beehiveShaftConveyorClue);
  t.Add("beehiveSublevelClue", &UIClueController::beehiveSublevelClue);
  t.Add("beehiveFinishClue", &UIClueController::beehiveFinishClue);
}

std::string UIClueController::ClueName() const {
  switch (level) {
    case Level::BeehiveBeginning: return std::string(eng::EnumName(beehiveBeginningClue));
    case Level::BeehiveShaftConveyor: return std::string(eng::EnumName(beehiveShaftConveyorClue));
    case Level::BeehiveSublevel: return std::string(eng::EnumName(beehiveSublevelClue));
    case Level::BeehiveFinish: return std::string(eng::EnumName(beehiveFinishClue));
  }
  // Reached only when level holds a number outside the enum.
  return {};
}

}  // namespace beehive
