#pragma once
// The clue page: one picture per clue, each object named after its clue; it shows the picture of the
// clue the last clue area the hero entered named.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace beehive {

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
