/*
 * Switches a thought picture on and clears the animator's isDisappearing flag, then lets a timed
 * sequence, held in bubble_, set the flag again and switch the picture off.
 */
#include "game/hero/hero_thoughts_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"

namespace beehive {

ENG_REGISTER(HeroThoughtsController)

void HeroThoughtsController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("heroShouldJump", &HeroThoughtsController::heroShouldJump);
  t.Add("needToSolvePuzzle", &HeroThoughtsController::needToSolvePuzzle);
  t.Add("beeCaged", &HeroThoughtsController::beeCaged);
  t.Add("walkOnly", &HeroThoughtsController::walkOnly);
  t.Add("timeToDisappear", &HeroThoughtsController::timeToDisappear);
  t.Add("animator", &HeroThoughtsController::animator);
}

void HeroThoughtsController::Start() {
  for (eng::Ref<eng::Object>* bubble : {&heroShouldJump, &needToSolvePuzzle, &beeCaged, &walkOnly})
    if (*bubble) (*bubble)->SetActive(false);
  if (animator) animator->SetBool("isDisappearing", true);
}

void HeroThoughtsController::ActivateThought(eng::Object* thoughtType) {
  if (!thoughtType) return;
  thoughtType->SetActive(true);
  if (animator) animator->SetBool("isDisappearing", false);
  // An inactive object still gets its picture and flag set above, but no timed sequence is started
  // for it.
  if (!object().activeInHierarchy()) return;
  bubble_.Start(this, BubbleSequence(thoughtType));
}

// The thought is held as a Ref across both waits because the object may be destroyed meanwhile;
// that is why it is tested again before being switched off.
eng::Sequence HeroThoughtsController::BubbleSequence(eng::Ref<eng::Object> thought) {
  co_await eng::WaitSeconds(timeToDisappear);
  float fading = 0;
  if (animator) {
    animator->SetBool("isDisappearing", true);
    fading = static_cast<float>(animator->GetCurrentClipCount(0));
  }
  co_await eng::WaitSeconds(fading);
  if (thought) thought->SetActive(false);
}

}  // namespace beehive
