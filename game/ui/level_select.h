#pragma once
// The level select grid: one numbered button per level name, made from a button template on the first
// frame and laid out in a row. Only the levels the player has reached (by the save files, looked at
// each time the grid is shown) can be pressed: the level the game file goes on in continues where it
// was saved, any other starts from its beginning.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace beehive {

class LevelSelect : public eng::Behaviour {
  ENG_BEHAVIOUR(LevelSelect)
 public:
  eng::Ref<eng::Object> buttonTemplate;  // carries a MenuElements, a button and a text label
  std::vector<std::string> levelNames;
  eng::Ref<eng::Object> grid;
  // Distance between the centres of neighbouring buttons, in the grid's units.
  float buttonSpacing = 160;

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
