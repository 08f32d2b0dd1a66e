#pragma once
// The level select grid: one numbered button per level name, made from a button template on the first
// frame and laid out in a row. Only the levels the player has reached (by the save files, looked at
// each time the grid is shown) can be pressed: the level the game file goes on in continues where it
// was saved; any other starts fresh, as a player coming into it through the exit of the level before
// finds it (the hero at its arrival point, the bee as that exit leaves it), without what an earlier
// visit of it left.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace beehive {

// What a hero brings into a level from the level before it. A level with no entry has neither a
// companion nor a control panel file on arrival (the first level, as a new game reaches it).
struct LevelArrival {
  std::string level;
  bool withCompanion = false;  // the level has a companion: its file comes along
  int companionID = 1;
  std::string companionName = "Companion";
  bool isCompanionActive = false;
  bool isCompanionWithHero = false;
  bool isCompanionStatic = false;
  bool isControlPanelActive = false;

  static void Declare(eng::FieldTable<LevelArrival>& t);
};

class LevelSelect : public eng::Behaviour {
  ENG_BEHAVIOUR(LevelSelect)
 public:
  eng::Ref<eng::Object> buttonTemplate;  // carries a MenuElements, a button and a text label
  std::vector<std::string> levelNames;
  eng::Ref<eng::Object> grid;
  // Distance between the centres of neighbouring buttons, in the grid's units.
  float buttonSpacing = 160;
  std::vector<LevelArrival> arrivals;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void OnEnable() override;
  void Start() override;

  // Re-reads how far the player has come and opens that many buttons.
  void Refresh();
  // What a press of level i's button does (nothing for a level not reached).
  void OpenLevel(std::size_t i);

  const std::vector<eng::Ref<eng::Object>>& buttons() const { return buttons_; }
  std::size_t reached() const { return reached_; }

 private:
  std::vector<eng::Ref<eng::Object>> buttons_;
  std::size_t reached_ = 0;
};

}  // namespace beehive
