#pragma once
// Clues: an area that shows the clue button while the hero stands in it and names its clue; the clue
// page that shows the matching picture when the button is pressed.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

enum class Level { BeehiveBeginning = 0, BeehiveShaftConveyor = 1, BeehiveSublevel = 2 };
enum class BeehiveBeginningClue { DragPuzzle = 0, MiniHives = 1 };
enum class BeehiveShaftConveyorClue { BrickWall = 0, Vezuviza = 1, HoneyConveyor = 2 };
enum class BeehiveSublevelClue { ReleaseRoved = 0 };

// Which level a clue area belongs to and its clue there.
class UIClueController : public eng::Behaviour {
  ENG_BEHAVIOUR(UIClueController)
 public:
  Level level = Level::BeehiveBeginning;
  BeehiveBeginningClue beehiveBeginningClue = BeehiveBeginningClue::DragPuzzle;
  BeehiveShaftConveyorClue beehiveShaftConveyorClue = BeehiveShaftConveyorClue::BrickWall;
  BeehiveSublevelClue beehiveSublevelClue = BeehiveSublevelClue::ReleaseRoved;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  // The name of this level's clue ("MiniHives"); empty for a level without clues.
  std::string ClueName() const;
};

class UIClueTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(UIClueTrigger)
 public:
  int triggerActivatorLayerMask = 0;  // one layer
  eng::Ref<UIClueController> uiClueController;
  std::string currentClue;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

// The clue page: one picture per clue, each object named after its clue.
class UIMenuClue : public eng::Behaviour {
  ENG_BEHAVIOUR(UIMenuClue)
 public:
  eng::Ref<eng::Object> clueContainer;  // the page: shown by ShowClue, hidden by HideClue
  std::vector<eng::Ref<eng::Object>> clues;
  std::string currentClue;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void SetClue(const std::string& clueName);
  // Bound to the clue button and the page's close button.
  void ShowClue();
  void HideClue();
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::Level, "BeehiveBeginning", "BeehiveShaftConveyor", "BeehiveSublevel")
ENG_ENUM_NAMES(beehive::BeehiveBeginningClue, "DragPuzzle", "MiniHives")
ENG_ENUM_NAMES(beehive::BeehiveShaftConveyorClue, "BrickWall", "Vezuviza", "HoneyConveyor")
ENG_ENUM_NAMES(beehive::BeehiveSublevelClue, "ReleaseRoved")
