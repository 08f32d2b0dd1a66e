/*
 * Runs the Reveal sequence when a button event carries the id of the InGameBtn on this object. If
 * the creature is to animate first and has a skeleton, the popup and the barriers wait for half of
 * the release animation; otherwise they follow at once.
 */
#include "game/mechanisms/trophy_collector_controller.h"

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton_animation.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/ui/in_game_btn.h"
#include "game/ui/pop_up_controller.h"

namespace beehive {

ENG_REGISTER(TrophyCollectorController)

void TrophyCollectorController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("creature", &TrophyCollectorController::creature);
  t.Add("shouldCreatureAnimateBefore", &TrophyCollectorController::shouldCreatureAnimateBefore);
  t.Add("releaseTrophyAnimation", &TrophyCollectorController::releaseTrophyAnimation);
  t.Add("idleWithoutTrophyAnimation", &TrophyCollectorController::idleWithoutTrophyAnimation);
  t.Add("barriersToBeRemoved", &TrophyCollectorController::barriersToBeRemoved);
}

void TrophyCollectorController::DeclareRequires(eng::RequireTable& t) {
  // CollectTrophy compares ids with this button, and without it no press would match.
  t.Add<InGameBtn>("InGameBtn");
}

void TrophyCollectorController::Start() {
  GameEvents::current()->onBtnClick.Subscribe(this, &TrophyCollectorController::CollectTrophy, eng::Until::Destroyed);
}

void TrophyCollectorController::CollectTrophy(int id) {
  const InGameBtn* button = object().GetBehaviour<InGameBtn>();
  if (!button || button->id != id) return;
  reveal_.Start(this, Reveal());
}

eng::Sequence TrophyCollectorController::Reveal() {
  eng::Ref<eng::SkeletonAnimation> skeleton =
      creature ? creature->GetBehaviourInChildren<eng::SkeletonAnimation>(true) : nullptr;
  if (shouldCreatureAnimateBefore && skeleton) {
    eng::TrackEntryPtr release = skeleton->state().SetAnimation(0, releaseTrophyAnimation.animationName, false);
    // A 2 second clip gives a 1 second wait. A missing entry or an empty clip gives 0 and skips
    // the wait.
    const float half = release ? release->duration() / 2 : 0.0f;
    if (half > 0) co_await eng::WaitSeconds(half);
    // Checked again because the creature may be destroyed during the wait. The idle is added
    // behind the release clip, not set in its place, so the clip's second half still plays.
    if (skeleton) skeleton->state().AddAnimation(0, idleWithoutTrophyAnimation.animationName, true, 0);
  }
  if (eng::Object* ui = services::InterfaceManager())
    if (PopUpController* popups = ui->GetBehaviour<PopUpController>()) popups->DisplayPopUp(popups->achievementPopUp.get());
  // Does not depend on the popup having been found, so the way opens even without the interface;
  // empty entries are skipped.
  for (eng::Ref<eng::Object>& barrier : barriersToBeRemoved)
    if (barrier) barrier->SetActive(false);
}

}  // namespace beehive
