// Hands the story triggers what lives above them: the interface manager's popups and points bar, and
// the spinning wheel's id.
#include "engine/core/object.h"
#include "game/core/flow/ui_manager.h"
#include "game/mechanisms/spinning_wheel_controller.h"
#include "game/puzzles/story_links.h"
#include "game/ui/pop_up_controller.h"
#include "game/ui/puzzle_point.h"
#include "game/ui/ui_points_controller.h"

namespace beehive {
namespace {

// Installed during static initialisation, before any manager need exist; each hook therefore looks
// its objects up anew when called.
[[maybe_unused]] const bool kInstalled = [] {
  StoryLinks::displayInfoPopUp = [] {
    UIManager* ui = UIManager::instance();
    PopUpController* popups = ui ? ui->object().GetBehaviour<PopUpController>() : nullptr;
    // False tells the caller that no popup could be shown, because the manager or its popup
    // controller is absent.
    if (!popups) return false;
    popups->DisplayPopUp(popups->infoPopUp.get());
    return true;
  };
  StoryLinks::wheelIdOf = [](const eng::Object& o) -> std::optional<int> {
    const SpinningWheelController* wheel = o.GetBehaviour<SpinningWheelController>();
    // An empty optional means no wheel, which keeps it apart from a wheel whose id is 0.
    return wheel ? std::optional<int>(wheel->id) : std::nullopt;
  };
  StoryLinks::puzzlePointSlot = [](int pointId) -> eng::Object* {
    UIManager* ui = UIManager::instance();
    eng::Object* bar = ui ? ui->puzzleUnlockPointsBtn.get() : nullptr;
    const UIPointsController* points = bar ? bar->GetBehaviour<UIPointsController>() : nullptr;
    if (!points) return nullptr;
    // Empty slots are skipped and the first match wins: with ids 4, 7, 7 and pointId 7, the second
    // slot is returned.
    for (const eng::Ref<eng::Object>& slot : points->puzzlePointsArray)
      if (slot)
        if (const PuzzlePoint* point = slot->GetBehaviour<PuzzlePoint>(); point && point->id == pointId) return slot.get();
    return nullptr;
  };
  return true;
}();

}  // namespace
}  // namespace beehive
