/*
 * Runs the wall as a repeating cycle driven by game events and a timer. Start subscribes and
 * schedules the first PrepareBrickWall, which fills availableBricks with the ids still to be
 * pulled; BrickMoving erases ids from that set and releases fish taps when it becomes empty. A
 * timer expiry in Update, or a solved fish puzzle, leads to AutoRestoreBricks, whose RestoreBricks
 * sequence returns displaced bricks and then prepares the next cycle.
 */
#include "game/puzzles/brick_wall_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/input/interactives_input_manager.h"
#include "game/puzzles/brick_drag_drop.h"

namespace beehive {

ENG_REGISTER(BrickWallController)

void BrickWallController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("allBricks", &BrickWallController::allBricks);
  t.Add("inactivityLimit", &BrickWallController::inactivityLimit);
  t.Add("inactivityTimer", &BrickWallController::inactivityTimer);
  t.Add("brickRestoreTime", &BrickWallController::brickRestoreTime);
  t.Add("brickWallUnlocked", &BrickWallController::brickWallUnlocked);
}

void BrickWallController::Start() {
  GameEvents* hub = GameEvents::current();
  hub->onFishPuzzleSolved.Subscribe(this, &BrickWallController::FishPuzzleSolved, eng::Until::Destroyed);
  hub->onBrickMoving.Subscribe(this, &BrickWallController::BrickMoving, eng::Until::Destroyed);
  hub->onBrickWallUnlocked.Subscribe(this, &BrickWallController::BrickWallUnlocked, eng::Until::Destroyed);
  inactivityTimer = 0;
  brickWallUnlocked = false;
  firstPreparation_.Start(this, FirstPreparation());
}

eng::Sequence BrickWallController::FirstPreparation() {
  co_await eng::WaitSeconds(kFirstPrepareDelay);
  PrepareBrickWall();
}

void BrickWallController::BlockFishTaps(bool blocked) {
  if (InteractivesInputManager* input = InteractivesInputManager::instance()) input->isDragRigidBodyClicked = blocked;
}

void BrickWallController::Update() {
  // While locked the timer stands still but keeps its value, so a wall locked again at 3 s resumes
  // from 3 s.
  if (!brickWallUnlocked) return;
  inactivityTimer += world().time.deltaTime;
  if (inactivityTimer < inactivityLimit) return;
  // An expiry during a restore is skipped, yet the timer still restarts. With a limit of 5 s and
  // an interval of 2 s, four displaced bricks take 8 s, so the expiry at 5 s starts nothing.
  if (!autoRestoreActive) AutoRestoreBricks();
  inactivityTimer = 0;
}

void BrickWallController::PrepareBrickWall() {
  // A cycle in progress keeps its remaining ids; RestoreBricks has to clear the flag before a new
  // set can be built.
  if (isBrickWallFull) return;
  isBrickWallFull = true;
  availableBricks.emplace();
  for (const auto& b : allBricks) {
    if (!b) continue;
    availableBricks->insert(b->id);
    b->brick.isDraggable = true;
  }
  eng::log::Message("Brick wall ready for removing bricks");
}

void BrickWallController::BrickMoving(int id, bool isMoving) {
  if (!isMoving) return;
  BlockFishTaps(true);
  // Only the first pull of an id in a cycle counts: from {1, 2, 3}, pulling 1 twice leaves {2, 3}.
  // Before the first preparation there is no set and the method ends here.
  if (!availableBricks || !availableBricks->erase(id)) return;
  eng::log::Message("Wall got confirmation that brick " + std::to_string(id) + " is moving.");
  // Every brick has been pulled once in this cycle: the fish may be tapped.
  if (availableBricks->empty()) BlockFishTaps(false);
}

void BrickWallController::BrickWallUnlocked(bool isUnlocked) { brickWallUnlocked = isUnlocked; }

void BrickWallController::FishPuzzleSolved(bool isPuzzleSolved) {
  if (!isPuzzleSolved) return;
  isFishPuzzleSolved = true;
  eng::log::Message("Fish puzzle solved (brick wall) = True");
  BlockFishTaps(false);
  AutoRestoreBricks();
}

void BrickWallController::AutoRestoreBricks() {
  autoRestoreActive = true;
  // FishPuzzleSolved sets its flag before calling this method, so the final restore leaves fish
  // taps open.
  if (!isFishPuzzleSolved) BlockFishTaps(true);
  restore_.Start(this, RestoreBricks(brickRestoreTime));
}

eng::Sequence BrickWallController::RestoreBricks(float interval) {
  std::vector<BrickDragDrop*> displaced;
  for (const auto& b : allBricks)
    if (b && !b->brick.isInPlace) displaced.push_back(b.get());
  std::stable_sort(displaced.begin(), displaced.end(), [](const BrickDragDrop* a, const BrickDragDrop* b) {
    return a->brick.initialPosition.y < b->brick.initialPosition.y;
  });
  // The sequence sleeps between bricks, so it holds Refs across the waits and tests each one again
  // instead of keeping the raw pointers.
  std::vector<eng::Ref<BrickDragDrop>> order(displaced.begin(), displaced.end());
  for (const auto& b : order) {
    if (b) {
      b->ResetLayerIndex();
      b->ReturnBrick();
    }
    // The wait also follows the last brick: three bricks at 2 s each mean 6 s before the next
    // cycle opens.
    co_await eng::WaitSeconds(interval);
  }
  isBrickWallFull = false;
  PrepareBrickWall();
  autoRestoreActive = false;
}

}  // namespace beehive
