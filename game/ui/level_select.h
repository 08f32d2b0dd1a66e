#pragma once
// The level select grid: one numbered button per level name, made from a button template on the first
// frame.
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
  eng::Ref<eng::Object> buttonTemplate;  // carries a MenuElements and a text label
  std::vector<std::string> levelNames;
  eng::Ref<eng::Object> grid;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;

  const std::vector<eng::Ref<eng::Object>>& buttons() const { return buttons_; }

 private:
  std::vector<eng::Ref<eng::Object>> buttons_;
};

}  // namespace beehive
