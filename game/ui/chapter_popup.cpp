/*
 * Connects a named UI action to LoadChapter, which sends the id of the InGameBtn on the same
 * object as a button click. Without that button it warns and sends nothing.
 */
#include "game/ui/chapter_popup.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/ui_actions.h"
#include "game/core/game_events.h"
#include "game/ui/in_game_btn.h"

namespace beehive {

ENG_REGISTER(ChapterPopup)

namespace {
// The initializer runs during static initialization purely to register the action; the value
// itself is not used.
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("ChapterPopup.LoadChapter", [](eng::Object& o, const std::string&) {
    if (auto* c = o.GetBehaviour<ChapterPopup>()) c->LoadChapter();
  });
  return true;
}();
}  // namespace

void ChapterPopup::LoadChapter() {
  auto* btn = object().GetBehaviour<InGameBtn>();
  if (!btn) {
    eng::log::Warning("ChapterPopup on " + object().name + " has no InGameBtn");
    return;
  }
  if (GameEvents* hub = GameEvents::current()) hub->BtnClick(btn->id);
}

}  // namespace beehive
