#include "game/ui/level_select.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "game/ui/menu_elements.h"

namespace beehive {

ENG_REGISTER(LevelSelect)

void LevelSelect::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("buttonTemplate", &LevelSelect::buttonTemplate);
  t.Add("levelNames", &LevelSelect::levelNames);
  t.Add("grid", &LevelSelect::grid);
}

void LevelSelect::Start() {
  if (!buttonTemplate || !grid) {
    eng::log::Warning("LevelSelect on " + object().name + ": the button template or the grid is not set");
    return;
  }
  for (std::size_t i = 0; i < levelNames.size(); ++i) {
    eng::Object* b = world().Clone(*buttonTemplate, grid->position(), 0, grid.get());
    b->name = buttonTemplate->name + " " + std::to_string(i + 1);
    b->SetActive(true);
    if (auto* m = b->GetBehaviour<MenuElements>()) m->sceneToLoad = levelNames[i];
    if (auto* label = b->GetBehaviourInChildren<eng::Text>(true)) label->text = std::to_string(i + 1);
    buttons_.push_back(b);
  }
}

}  // namespace beehive
