/*
 * Turns a tap on a station button into a switch event for one escalator. Start subscribes
 * RestorePositions to the reset button clicks, and that method compares the clicked id with the
 * ids of the two station buttons. A match counts only while the platform stands far enough from
 * that button in height. The button then gets its press trigger, and the switch goes out through
 * GameEvents without a direction, because the escalator picks its own end.
 */
#include "game/mechanisms/escalator_run_switch_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/mechanisms/escalator_top_bottom_controller.h"
#include "game/mechanisms/platform.h"
#include "game/ui/in_game_btn.h"

namespace beehive {

ENG_REGISTER(EscalatorRunSwitchController)

void EscalatorRunSwitchController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("escalatorSwitchBtnTop", &EscalatorRunSwitchController::escalatorSwitchBtnTop);
  t.Add("escalatorSwitchBtnBtm", &EscalatorRunSwitchController::escalatorSwitchBtnBtm);
  t.Add("escalatorTopBottomController", &EscalatorRunSwitchController::escalatorTopBottomController);
}

void EscalatorRunSwitchController::Start() {
  GameEvents::current()->onResetBtnClick.Subscribe(this, &EscalatorRunSwitchController::RestorePositions,
                                                   eng::Until::Destroyed);
}

namespace {
const InGameBtn* ButtonOf(const eng::Object* o) { return o ? o->GetBehaviourInChildren<InGameBtn>(true) : nullptr; }
void Press(eng::Object& button) {
  if (auto* a = button.GetBehaviourInChildren<eng::Animator>(true)) a->SetTrigger("resetSwitchTrigger");
}
}  // namespace

void EscalatorRunSwitchController::RestorePositions(int id) {
  EscalatorTopBottomController* escalator = escalatorTopBottomController.get();
  const eng::Object* platform = escalator ? escalator->escalatorPlatform.get() : nullptr;
  // Without a platform there is no height to compare with the buttons, so the click is dropped.
  if (!platform) return;
  const Platform* record = escalator->object().GetBehaviour<Platform>();
  // A Platform record on the escalator's own object takes precedence over the controller's id.
  const int platformId = record ? record->id : escalator->id;
  const float y = platform->position().y;
  const InGameBtn* top = ButtonOf(escalatorSwitchBtnTop.get());
  // With the top button at height 10 the platform must be at 8 or lower for the tap to count; the
  // bottom test mirrors this upwards.
  if (top && id == top->id && y <= escalatorSwitchBtnTop->position().y - kAtStation) {
    eng::log::Message("ResetBtnTop clicked");
    Press(*escalatorSwitchBtnTop);
    GameEvents::current()->EscalatorSwitchChange(platformId, true);
  }
  const InGameBtn* bottom = ButtonOf(escalatorSwitchBtnBtm.get());
  if (bottom && id == bottom->id && y >= escalatorSwitchBtnBtm->position().y + kAtStation) {
    eng::log::Message("ResetBtnBtm clicked");
    Press(*escalatorSwitchBtnBtm);
    GameEvents::current()->EscalatorSwitchChange(platformId, true);
  }
}

}  // namespace beehive
