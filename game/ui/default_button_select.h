#pragma once
// Keeps one button selected while its panel shows, so a key or pad confirm always lands on it.
#include "engine/core/registry.h"

namespace eng {
class Button;
}

namespace beehive {

class DefaultButtonSelect : public eng::Behaviour {
  ENG_BEHAVIOUR(DefaultButtonSelect)
 public:
  eng::Ref<eng::Button> defaultButton;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;
  void Update() override;
};

}  // namespace beehive
