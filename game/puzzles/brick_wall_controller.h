#pragma once
// The wall of bricks beside the fish: it counts the bricks pulled in the current pull cycle (the fish
// can be tapped once every brick has been pulled), and after a few seconds without a pull it flies
// every displaced brick home, lowest first, and opens a new cycle. Once the fish is solved it restores
// itself a last time and stays whole.
#include <optional>
#include <set>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace beehive {

class BrickDragDrop;

class BrickWallController : public eng::Behaviour {
  ENG_BEHAVIOUR(BrickWallController)
 public:
  std::vector<eng::Ref<BrickDragDrop>> allBricks;
  float inactivityLimit = 5;
  float inactivityTimer = 0;
  float brickRestoreTime = 2;
  // The wall is first opened for pulling this long after the level starts.
  static constexpr float kFirstPrepareDelay = 10;

  bool autoRestoreActive = false;
  std::optional<std::set<int>> availableBricks;  // none until the wall is first prepared
  bool isBrickWallFull = false;
  bool brickWallUnlocked = false;
  bool isFishPuzzleSolved = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void Update() override;

  void BrickMoving(int id, bool isMoving);
  void BrickWallUnlocked(bool isUnlocked);
  void FishPuzzleSolved(bool isPuzzleSolved);
  void AutoRestoreBricks();
  void PrepareBrickWall();
  bool IsRestoring() const { return restore_.IsRunning(); }

 private:
  eng::Sequence FirstPreparation();
  eng::Sequence RestoreBricks(float interval);
  static void BlockFishTaps(bool blocked);
  eng::SequenceHandle restore_;
  eng::SequenceHandle firstPreparation_;
};

}  // namespace beehive
