#pragma once
// A brick of the wall the player pulls out with a finger: once nothing above it sits higher, it sprouts
// wings and follows the finger up and down its own column on a spring; let go, it drops through the
// others and waits for the bricks below it to come back before it counts as free. The wall brings it
// home (ReturnBrick) after a while of inactivity.
#include <optional>
#include <set>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"
#include "game/puzzles/brick.h"

namespace eng {
class Animator;
class BoxCollider2D;
class Rigidbody2D;
class SortingGroup;
class TargetJoint2D;
}  // namespace eng

namespace beehive {

class BrickWallController;
class SFXManager;

class BrickDragDrop : public eng::Behaviour {
  ENG_BEHAVIOUR(BrickDragDrop)
 public:
  int id = 0;
  std::vector<eng::Ref<eng::Object>> belowBricks;
  std::vector<eng::Ref<eng::Object>> aboveBricks;
  eng::Ref<eng::Object> wings;
  float dampingRatio = 1;
  float frequency = 5;
  int noCollisionLayer = 0;  // a mask naming one layer
  int newSortingOrder = 0;
  // The spring's pull shows in the physics debug view (the joint from anchor to finger).
  bool drawDragLine = true;
  eng::Color dragLineColor{0, 1, 1, 1};

  Brick brick;
  int layerIndex = 0;
  bool isDragEnd = true;
  eng::Vec3 dragStartPosition;
  eng::Vec3 dragCurrentPosition;
  bool isDragging = false;
  static constexpr float dragThreshold = 0;  // any vertical movement starts the pull

  eng::Ref<eng::BoxCollider2D> boxCollider;
  float initialColliderWidth = 0;
  float initialColliderHeight = 0;

  BeehiveBricksSFX brickDragSfxName = BeehiveBricksSFX::BrickDrag;
  float brickDragSfxVolume = 1;
  float brickDragSfxPitch = 1;
  BeehiveBricksSFX brickDropSfxName = BeehiveBricksSFX::BrickDrop;
  float brickDropSfxVolume = 1;
  float brickDropSfxPitch = 1;
  BeehiveBricksSFX brickInPlaceSfxName = BeehiveBricksSFX::BrickInPlace;
  float brickInPlaceSfxVolume = 1;
  float brickInPlaceSfxPitch = 1;

  eng::Ref<SFXManager> sfxManager;
  eng::Ref<BrickWallController> brickWallController;

  bool isWaitingForBelow = false;
  std::optional<std::set<int>> waitingFor;
  // A self-return the wall does not use: bricks come home through the wall's restore alone.
  float timeToRestore = 5;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void FixedUpdate() override;

  void DragStart(int dragId, eng::Vec3 p);
  void DragPerform(int dragId, eng::Vec3 p);
  void DragEnd(int dragId);
  void BrickReturned(int returnedId, bool isReturned);

  void ReturnBrick();
  void ResetLayerIndex();
  void ResetBrickValues();
  // Some brick resting on this one is now higher than it.
  bool HasBricksAbove() const;
  // No bricks below at all, or at least one of them is in place.
  bool HasBricksBelow() const;
  void SetRestoreTime(float seconds) { timeToRestore = seconds; }
  void RestoreAfterDelay() { selfRestore_.Start(this, RestoreLater()); }

  eng::TargetJoint2D* dragJoint() const { return joint_.get(); }
  bool IsReturning() const;

 private:
  eng::Sequence RestoreLater();
  void SetAnimatorBool(const char* name, bool value);
  void SetSortingOrder(int order);
  void PlayBrickSfx(BeehiveBricksSFX sound, float volume, float pitch);
  static BrickDragDrop* BrickOf(const eng::Ref<eng::Object>& o);

  eng::Ref<eng::Rigidbody2D> rb_;
  eng::Ref<eng::Animator> animator_;
  eng::Ref<eng::SortingGroup> sortingGroup_;
  eng::Ref<eng::TargetJoint2D> joint_;
  eng::SequenceHandle selfRestore_;
  bool returning_ = false;
};

}  // namespace beehive
