/*
 * Converts progress into the number of segments to hide: with 8 segments and progress 0.25, (1 -
 * 0.25) x 8 = 6 are removed and 2 stay.
 */
#include "game/mechanisms/circular_progress_controller.h"

namespace beehive {

ENG_REGISTER(CircularProgressController)

void CircularProgressController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("spriteRenderer", &CircularProgressController::spriteRenderer);
}

void CircularProgressController::UpdateProgress(float progress) {
  if (!spriteRenderer) return;
  const float count = spriteRenderer->GetFloat("_SegmentCount", 0);
  spriteRenderer->SetFloat("_RemovedSegments", (1.0f - progress) * count);
}

}  // namespace beehive
