/*
 * Builds a row of buttons from a template and lets the save files decide which of them can be
 * pressed. Start clones the buttons once, and Refresh then sets their state, again on each later
 * enabling. A press goes to OpenLevel, which either continues the saved game or gathers the
 * arrival data for a fresh start. The button index is also the index into the level names, so both
 * lists must keep the same order.
 */
#include "game/ui/level_select.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/persistence/level_arrival.h"
#include "game/persistence/saved_progress.h"
#include "game/ui/menu_elements.h"

namespace beehive {

ENG_REGISTER(LevelSelect)

namespace {
constexpr float kShutLabelAlpha = 0.4f;
}  // namespace

void LevelArrival::Declare(eng::FieldTable<LevelArrival>& t) {
  t.Add("level", &LevelArrival::level);
  t.Add("withCompanion", &LevelArrival::withCompanion);
  t.Add("companionID", &LevelArrival::companionID);
  t.Add("companionName", &LevelArrival::companionName);
  t.Add("isCompanionActive", &LevelArrival::isCompanionActive);
  t.Add("isCompanionWithHero", &LevelArrival::isCompanionWithHero);
  t.Add("isCompanionStatic", &LevelArrival::isCompanionStatic);
  t.Add("isControlPanelActive", &LevelArrival::isControlPanelActive);
}

void LevelSelect::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("buttonTemplate", &LevelSelect::buttonTemplate);
  t.Add("levelNames", &LevelSelect::levelNames);
  t.Add("grid", &LevelSelect::grid);
  t.Add("buttonSpacing", &LevelSelect::buttonSpacing);
  t.Add("arrivals", &LevelSelect::arrivals);
}

// On the first enabling there are no buttons yet; Start builds them and refreshes on its own.
void LevelSelect::OnEnable() {
  // The files change while the game is played: the grid shows what they say now.
  if (!buttons_.empty()) Refresh();
}

void LevelSelect::Start() {
  if (!buttonTemplate || !grid) {
    eng::log::Warning("LevelSelect on " + object().name + ": the button template or the grid is not set");
    return;
  }
  // Centres the row on the grid: four names give 1.5, so at spacing 160 the buttons sit at -240,
  // -80, 80 and 240. The cast comes before the subtraction because an unsigned size of 0 would
  // wrap around.
  const float middle = (static_cast<float>(levelNames.size()) - 1) / 2;
  for (std::size_t i = 0; i < levelNames.size(); ++i) {
    eng::Object* b = world().Clone(*buttonTemplate, grid->position(), 0, grid.get());
    b->name = buttonTemplate->name + " " + std::to_string(i + 1);
    b->SetActive(true);
    if (auto* m = b->GetBehaviour<MenuElements>()) m->sceneToLoad = levelNames[i];
    if (auto* label = b->GetBehaviourInChildren<eng::Text>(true)) label->text = std::to_string(i + 1);
    if (auto* rect = b->GetBehaviour<eng::RectTransform>())
      rect->anchoredPosition = {(static_cast<float>(i) - middle) * buttonSpacing, 0};
    // The index is captured by value, since the loop variable is gone by the time of a press.
    // Until::Destroyed keeps the subscription while the grid is hidden.
    if (auto* button = b->GetBehaviour<eng::Button>())
      button->onClick.Subscribe(this, [this, i] { OpenLevel(i); }, eng::Until::Destroyed);
    buttons_.push_back(b);
  }
  Refresh();
}

void LevelSelect::Refresh() {
  // This is a count, not an index: 3 opens indices 0 to 2 and shuts the rest.
  reached_ = LevelsReached(levelNames);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    eng::Object* b = buttons_[i].get();
    if (!b) continue;
    const bool open = i < reached_;
    if (auto* button = b->GetBehaviour<eng::Button>()) button->interactable = open;
    // A level not reached yet looks shut: its number faded behind a padlock, not only a paler tile.
    if (eng::Object* lock = b->Find("Lock")) lock->SetActive(!open);
    if (auto* label = b->GetBehaviourInChildren<eng::Text>(true)) label->color.a = open ? 1.0f : kShutLabelAlpha;
  }
}

void LevelSelect::OpenLevel(std::size_t i) {
  // Checks the count itself, because this public method can be called without going through a
  // button's interactable state.
  if (i >= levelNames.size() || i >= reached_) return;
  const std::string& level = levelNames[i];
  eng::log::Message("Level select: " + level);
  if (SavedSceneId() == level) {
    services::ContinueGame();
    return;
  }
  LevelArrivalFiles files;
  files.level = level;
  // The first level has no predecessor, so fromLevel keeps its default.
  if (i > 0) files.fromLevel = levelNames[i - 1];
  // Without a matching entry, neither companion nor control panel is filled in. The loop does not
  // stop at a match, so a later entry for the same level overwrites the control panel.
  for (const LevelArrival& a : arrivals) {
    if (a.level != level) continue;
    if (a.withCompanion)
      files.companion = CompanionData{a.companionID, a.companionName, a.isCompanionActive, a.isCompanionWithHero,
                                      a.isCompanionStatic, {}};
    // As the game saves it: the hero's map, the last tap on walkable ground.
    files.controlPanel = ControlActivatorsPanelData{a.isControlPanelActive, "Hero", "Walk"};
  }
  services::StartLevel(files);
}

}  // namespace beehive
