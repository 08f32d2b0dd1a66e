/*
 * Checks each frame whether every hive in the row has isMaxHeight set, then reveals the rotator
 * handle and its click barrier once.
 */
#include "game/puzzles/mini_hives_controller.h"

#include "engine/core/object.h"
#include "game/puzzles/hive_mini_state_manager.h"
#include "game/puzzles/mini_hives_links.h"

namespace beehive {

ENG_REGISTER(MiniHivesController)

void MiniHivesController::Start() { isDone = false; }

void MiniHivesController::Update() {
  if (isDone || Hives.empty()) return;
  counter = 0;
  for (const auto& hive : Hives) {
    if (!hive) continue;
    auto* h = hive->GetBehaviourInChildren<HiveMiniStateManager>(true);
    if (h && h->isMaxHeight) ++counter;
  }
  // A null entry is skipped above but still counts in size(), so the row cannot complete with one.
  if (counter != static_cast<int>(Hives.size())) {
    counter = 0;
    return;
  }
  eng::Object* handle = MiniHivesLinks::rotatorHandle ? MiniHivesLinks::rotatorHandle() : nullptr;
  if (handle) {
    handle->SetActive(true);
    if (MiniHivesLinks::playRotatorHandlePop) MiniHivesLinks::playRotatorHandlePop(*handle);
  }
  if (MiniHivesLinks::showRotatorHandleClickBarrier) MiniHivesLinks::showRotatorHandleClickBarrier();
  // Stops this check and makes growing hives drop.
  isDone = true;
}

}  // namespace beehive
