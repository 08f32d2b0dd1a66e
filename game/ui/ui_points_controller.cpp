/*
 * Builds a row of puzzle-point slots and reacts to earned points until the key button can be
 * pressed. Start subscribes to the current GameEvents and fills puzzlePointsArray;
 * PuzzlePointEarned then finds slots by PuzzlePoint id and changes their sprite. The id equal to
 * the number of slots starts KeySequence, which swaps the row for the active key and enables the
 * button. Pressing it reaches UnlockCage through the registered UI action.
 */
#include "game/ui/ui_points_controller.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_actions.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/ui/puzzle_point.h"

namespace beehive {

ENG_REGISTER(UIPointsController)

namespace {
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("UIPointsController.UnlockCage", [](eng::Object& o, const std::string&) {
    if (auto* p = o.GetBehaviour<UIPointsController>()) p->UnlockCage();
  });
  return true;
}();
}  // namespace

void UIPointsController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("numberOfPoints", &UIPointsController::numberOfPoints);
  t.Add("puzzlePoint", &UIPointsController::puzzlePoint);
  t.Add("spaceBetweenPoints", &UIPointsController::spaceBetweenPoints);
  t.Add("containerPanel", &UIPointsController::containerPanel);
  t.Add("puzzleUnlockBtn", &UIPointsController::puzzleUnlockBtn);
  t.Add("puzzleKeyActive", &UIPointsController::puzzleKeyActive);
  t.Add("sfxNamePointCollected", &UIPointsController::sfxNamePointCollected);
  t.Add("volumePointCollected", &UIPointsController::volumePointCollected);
  t.Add("pitchPointCollected", &UIPointsController::pitchPointCollected);
  t.Add("sfxNameButtonUnlocked", &UIPointsController::sfxNameButtonUnlocked);
  t.Add("volumeButtonUnlocked", &UIPointsController::volumeButtonUnlocked);
  t.Add("pitchButtonUnlocked", &UIPointsController::pitchButtonUnlocked);
}

void UIPointsController::Start() {
  // An sfxManager assigned before Start is kept; the service is only the fallback.
  if (!sfxManager) sfxManager = services::Sfx();
  if (GameEvents* hub = GameEvents::current())
    hub->onPuzzlePointEarned.Subscribe(this, &UIPointsController::PuzzlePointEarned, eng::Until::Destroyed);
  GeneratePoints();
}

void UIPointsController::GeneratePoints() {
  if (numberOfPoints <= 0 || !puzzlePoint.IsSet() || !containerPanel) return;
  float W = containerPanel->sizeDelta.x;
  for (int i = 0; i < numberOfPoints; ++i) {
    eng::Object* slot = world().Instantiate(puzzlePoint, containerPanel->object().position(), 0, &containerPanel->object());
    if (!slot) return;  // the template is bad (logged by the loader)
    auto* rect = slot->GetBehaviour<eng::RectTransform>();
    float w = rect ? rect->sizeDelta.x : 0;
    // Slots are laid out from the right. With a panel 400 wide, slots 50 wide and a spacing of 10,
    // the first x is 10 + 350 = 360, the next 300, then 240.
    if (rect) rect->anchoredPosition = {spaceBetweenPoints + (W - w) - (w + spaceBetweenPoints) * static_cast<float>(i), 0};
    // Ids run against creation order so that they rise from left to right: of three slots, the
    // first created is rightmost and gets id 3, the last gets id 1.
    if (auto* point = slot->GetBehaviour<PuzzlePoint>()) point->id = numberOfPoints - i;
    puzzlePointsArray.emplace_back(slot);
  }
}

void UIPointsController::PuzzlePointEarned(int id) {
  for (const eng::Ref<eng::Object>& slot : puzzlePointsArray) {
    auto* point = slot ? slot->GetBehaviour<PuzzlePoint>() : nullptr;
    if (!point || point->id != id) continue;
    if (auto* image = slot->GetBehaviour<eng::Image>()) image->sprite = point->puzzlePointActive;
    if (sfxManager) sfxManager->PlayPuzzleActionsSFX(sfxNamePointCollected, volumePointCollected, pitchPointCollected);
  }
  // The id itself decides, not a count of lit slots: with three slots, id 3 starts the sequence.
  // Requiring a positive id keeps an empty row from matching id 0, and an inactive bar starts no
  // sequence.
  if (id == static_cast<int>(puzzlePointsArray.size()) && id > 0 && object().activeInHierarchy())
    keySequence_.Start(this, KeySequence());
}

eng::Sequence UIPointsController::KeySequence() {
  // The pause leaves the last lit slot visible for 0.75 s before the row is hidden.
  co_await eng::WaitSeconds(0.75f);
  if (containerPanel) containerPanel->object().SetActive(false);
  if (puzzleUnlockBtn) {
    if (auto* image = puzzleUnlockBtn->GetBehaviour<eng::Image>()) image->sprite = puzzleKeyActive;
  }
  if (sfxManager) sfxManager->PlayPuzzleActionsSFX(sfxNameButtonUnlocked, volumeButtonUnlocked, pitchButtonUnlocked);
  if (puzzleUnlockBtn) {
    // Growth is relative to the button's own scale: (1, 1, 1) becomes (1.2, 1.2, 1) in half a
    // second, with z unchanged.
    eng::Vec3 recorded = puzzleUnlockBtn->localScale();
    eng::Ref<eng::Object> self = &object();
    eng::tween::Scale(*puzzleUnlockBtn, recorded + eng::Vec3{0.2f, 0.2f, 0}, 0.5f)
        .SetEase(eng::Ease::OutBack)
        .OnComplete([self, recorded] {
          if (self) eng::tween::Scale(*self, recorded, 0.5f).SetEase(eng::Ease::InQuad);
        });
  }
  if (auto* button = object().GetBehaviour<eng::Button>()) {
    button->SetEnabled(true);
    button->interactable = true;
  }
}

void UIPointsController::UnlockCage() {
  if (GameEvents* hub = GameEvents::current()) hub->ExplodeCage();
  if (puzzleUnlockBtn) puzzleUnlockBtn->SetActive(false);
}

}  // namespace beehive
