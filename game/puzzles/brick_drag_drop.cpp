/*
 * Lets a brick be pulled out of the wall along its column and later brings it home. Start and move
 * events carry an id by which each brick picks out its own, and the shared CurrentlyDraggedId lets
 * one brick be held at a time. DragStart arms the pull, DragPerform records the finger,
 * FixedUpdate turns that into a spring joint, and DragEnd removes the joint and begins the wait
 * for the bricks below. ReturnBrick tweens the brick to the place saved in Start, and
 * ResetBrickValues restores its body, layer and sorting order and announces the return.
 */
#include "game/puzzles/brick_drag_drop.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/input/interactives_input_manager.h"
#include "game/puzzles/brick_wall_controller.h"

namespace beehive {

ENG_REGISTER(BrickDragDrop)

void BrickDragDrop::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &BrickDragDrop::id);
  t.Add("belowBricks", &BrickDragDrop::belowBricks);
  t.Add("aboveBricks", &BrickDragDrop::aboveBricks);
  t.Add("wings", &BrickDragDrop::wings);
  t.Add("dampingRatio", &BrickDragDrop::dampingRatio);
  t.Add("frequency", &BrickDragDrop::frequency);
  t.Add("noCollisionLayer", &BrickDragDrop::noCollisionLayer);
  t.Add("newSortingOrder", &BrickDragDrop::newSortingOrder);
  t.Add("drawDragLine", &BrickDragDrop::drawDragLine);
  t.Add("dragLineColor", &BrickDragDrop::dragLineColor);
  t.Add("layerIndex", &BrickDragDrop::layerIndex);
  t.Add("isDragEnd", &BrickDragDrop::isDragEnd);
  t.Add("brickDragSfxName", &BrickDragDrop::brickDragSfxName);
  t.Add("brickDragSfxVolume", &BrickDragDrop::brickDragSfxVolume);
  t.Add("brickDragSfxPitch", &BrickDragDrop::brickDragSfxPitch);
  t.Add("brickDropSfxName", &BrickDragDrop::brickDropSfxName);
  t.Add("brickDropSfxVolume", &BrickDragDrop::brickDropSfxVolume);
  t.Add("brickDropSfxPitch", &BrickDragDrop::brickDropSfxPitch);
  t.Add("brickInPlaceSfxName", &BrickDragDrop::brickInPlaceSfxName);
  t.Add("brickInPlaceSfxVolume", &BrickDragDrop::brickInPlaceSfxVolume);
  t.Add("brickInPlaceSfxPitch", &BrickDragDrop::brickInPlaceSfxPitch);
  t.Add("isWaitingForBelow", &BrickDragDrop::isWaitingForBelow);
  t.Add("timeToRestore", &BrickDragDrop::timeToRestore);
}

// Gives null both for an empty reference and for an object that is not a brick, so the neighbour
// lists may hold either.
BrickDragDrop* BrickDragDrop::BrickOf(const eng::Ref<eng::Object>& o) {
  return o ? o->GetBehaviour<BrickDragDrop>() : nullptr;
}

void BrickDragDrop::Start() {
  GameEvents* hub = GameEvents::current();
  hub->onStartDrag.Subscribe(this, &BrickDragDrop::DragStart);
  hub->onPerformDrag.Subscribe(this, &BrickDragDrop::DragPerform);
  hub->onEndDrag.Subscribe(this, &BrickDragDrop::DragEnd);
  hub->onBrickReturned.Subscribe(this, &BrickDragDrop::BrickReturned);
  if (!sfxManager) sfxManager = services::Sfx();
  rb_ = object().GetBehaviour<eng::Rigidbody2D>();
  animator_ = object().GetBehaviourInChildren<eng::Animator>(true);
  sortingGroup_ = object().GetBehaviour<eng::SortingGroup>();
  SetAnimatorBool("TouchOn", false);
  SetAnimatorBool("DragOn", false);
  // This snapshot is what the return restores, so it must be taken before the first drag changes
  // the position, layer, sorting order or body type.
  brick = Brick(object().position(), object().layer, sortingGroup_ ? sortingGroup_->sortingOrder : 0,
                rb_ ? rb_->bodyType : eng::BodyType::Static, true, true);
  boxCollider = object().GetBehaviour<eng::BoxCollider2D>();
  if (boxCollider) {
    initialColliderWidth = boxCollider->size.x;
    initialColliderHeight = boxCollider->size.y;
  }
  brickWallController = object().GetBehaviourInParent<BrickWallController>();
}

void BrickDragDrop::SetAnimatorBool(const char* name, bool value) {
  if (animator_) animator_->SetBool(name, value);
}

void BrickDragDrop::SetSortingOrder(int order) {
  if (sortingGroup_) sortingGroup_->sortingOrder = order;
}

void BrickDragDrop::PlayBrickSfx(BeehiveBricksSFX sound, float volume, float pitch) {
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager) sfxManager->PlayBeehiveBricksSFX(sound, volume, pitch, 0, false);
}

// Compares present heights, not the isInPlace flags. With this brick at y = 1, a listed brick at
// 1.5 blocks the pull, but once it has fallen to -3 it no longer does; one at exactly the same
// height does not block either.
bool BrickDragDrop::HasBricksAbove() const {
  const float y = object().position().y;
  for (const auto& above : aboveBricks)
    if (above && above->position().y > y) return true;
  return false;
}

bool BrickDragDrop::HasBricksBelow() const {
  if (belowBricks.empty()) return true;
  for (const auto& below : belowBricks)
    if (const BrickDragDrop* b = BrickOf(below); b && b->brick.isInPlace) return true;
  return false;
}

void BrickDragDrop::DragStart(int dragId, eng::Vec3 p) {
  // The test is whether an id is held at all, not what it is, so a held brick with id 0 blocks the
  // others too.
  if (dragId != id || InteractivesInputManager::CurrentlyDraggedId) return;
  GameEvents* hub = GameEvents::current();
  // The touch is heard even when the brick stays put: the wall's clock starts, the brick twitches.
  hub->BrickWallUnlocked(true);
  PlayBrickSfx(brickDragSfxName, brickDragSfxVolume, brickDragSfxPitch);
  SetAnimatorBool("TouchOn", true);
  if (!brick.isDraggable || HasBricksAbove()) return;

  // The shared id is claimed only after the refusals above, so a brick that merely twitches does
  // not keep others from being dragged.
  InteractivesInputManager::CurrentlyDraggedId = id;
  if (brickWallController) brickWallController->inactivityTimer = 0;
  brick.isDraggable = false;
  brick.isInPlace = false;
  ResetLayerIndex();
  eng::log::Message("Brick Drag started");
  // A large catch area keeps the finger on the brick while it moves.
  if (boxCollider) boxCollider->size = {3 * initialColliderWidth, 8 * initialColliderHeight};
  isDragEnd = false;
  dragStartPosition = p;
  hub->BrickMoving(id, true);
}

void BrickDragDrop::DragPerform(int dragId, eng::Vec3 p) {
  if (dragId != id) return;
  if (!isDragging) {
    // With a threshold of 0 a purely sideways move does not start the pull: from y = 2 to y = 2
    // the test is 0 > 0, while a move to 2.1 passes.
    if (!(std::fabs(dragStartPosition.y - p.y) > dragThreshold)) return;
    isDragging = true;
  }
  dragCurrentPosition = {p.x, p.y, 0};
}

void BrickDragDrop::FixedUpdate() {
  if (isDragEnd) return;
  // The joint is made once per pull, in the physics step, when the finger has moved; later steps
  // only move its target.
  if (!joint_ && isDragging && rb_) {
    joint_ = object().AddBehaviour<eng::TargetJoint2D>();
    joint_->dampingRatio = dampingRatio;
    joint_->frequency = frequency;
    // The anchor is the home position in the brick's own space, so a brick still at home is held
    // at its origin.
    const eng::Vec3 anchor = object().InverseTransformPoint(brick.initialPosition);
    joint_->anchor = {anchor.x, anchor.y};
    joint_->autoConfigureTarget = false;
    joint_->target = {brick.initialPosition.x, dragCurrentPosition.y};
    SetSortingOrder(newSortingOrder);
    rb_->SetBodyType(eng::BodyType::Dynamic);
    SetAnimatorBool("DragOn", true);
    if (wings) wings->SetActive(true);
  }
  // The brick keeps to its column and follows the finger's height.
  if (joint_) joint_->SetTarget({brick.initialPosition.x, dragCurrentPosition.y});
}

void BrickDragDrop::DragEnd(int) {
  // The event's id is not looked at. A brick that was not being pulled still has isDragEnd set and
  // leaves here, so it does not clear the id held by another.
  if (isDragEnd) return;
  isDragging = false;
  isDragEnd = true;
  InteractivesInputManager::CurrentlyDraggedId.reset();
  // The joint is destroyed before the reference is dropped, since the reference is what leads to
  // it; the empty reference then lets the next pull build a new joint.
  if (joint_) world().Destroy(joint_.get());
  joint_.Reset();
  if (boxCollider) boxCollider->size = {initialColliderWidth, initialColliderHeight};
  // Let go, it falls through the wall (still on the no-collision layer, winged) until it is brought back.
  isWaitingForBelow = true;
  // Starts a fresh set, discarding what was left of an earlier wait.
  waitingFor.emplace();
  for (const auto& below : belowBricks)
    if (const BrickDragDrop* b = BrickOf(below)) waitingFor->insert(b->id);
}

void BrickDragDrop::BrickReturned(int returnedId, bool isReturned) {
  // Erasing an id that is not in the set gives 0, so unrelated and repeated returns end here. A
  // brick waiting for 3 and 4 drops 3 and keeps waiting, then drops 4, finds the set empty and
  // reports that it has stopped moving.
  if (!isReturned || !waitingFor || !waitingFor->erase(returnedId)) return;
  eng::log::Message("Brick " + std::to_string(id) + " got confirmation that brick " + std::to_string(returnedId) +
                    " returned.");
  if (!waitingFor->empty()) return;
  eng::log::Message("Brick " + std::to_string(id) + ": all below bricks are back \u2192 restoring myself!");
  GameEvents::current()->BrickMoving(id, false);
}

void BrickDragDrop::ResetLayerIndex() {
  // Turns the one-bit mask into a layer number: a mask of 256 gives log2 = 8, so layer 8. A mask
  // of 0 or less gives layer 0, as the logarithm is not defined there.
  layerIndex = noCollisionLayer > 0 ? static_cast<int>(std::log2(static_cast<double>(noCollisionLayer))) : 0;
  object().layer = layerIndex;
}

void BrickDragDrop::ReturnBrick() {
  if (brickWallController) brickWallController->inactivityTimer = 0;
  const float duration = brickWallController ? brickWallController->brickRestoreTime : 2.0f;
  returning_ = true;
  // Ends any tween still running on this object, so that two moves do not pull the brick to
  // different places; the new one starts from wherever the brick is now.
  eng::tween::Kill(&object());
  eng::tween::Move(object(), brick.initialPosition, duration)
      .SetEase(eng::Ease::InOutQuad)
      .OnComplete([this] { ResetBrickValues(); });
}

bool BrickDragDrop::IsReturning() const { return returning_; }

void BrickDragDrop::ResetBrickValues() {
  returning_ = false;
  if (brickWallController) brickWallController->inactivityTimer = 0;
  if (rb_) {
    rb_->SetBodyType(brick.bodyType);
    // The fall's speed would carry a kinematic brick out of the wall again.
    rb_->SetVelocity({0, 0});
    rb_->SetAngularVelocity(0);
  }
  object().layer = brick.initialLayer;
  SetSortingOrder(brick.orderInLayer);
  PlayBrickSfx(brickInPlaceSfxName, brickDropSfxVolume, brickDropSfxPitch);
  SetAnimatorBool("DragOn", false);
  SetAnimatorBool("TouchOn", false);
  // A brick that comes home with none of its listed supports in place keeps its wings, as if
  // hovering.
  if (wings && HasBricksBelow()) wings->SetActive(false);
  // When a support comes back, the bricks listed above it lose the wings they kept for want of it.
  for (const auto& above : aboveBricks)
    if (const BrickDragDrop* b = BrickOf(above); b && b->wings) b->wings->SetActive(false);
  // Bricks that have this id in their waitingFor set cross it off on this event, which is how a
  // return passes up the wall.
  GameEvents::current()->BrickReturned(id, true);
  isWaitingForBelow = false;
  waitingFor.reset();
  brick.isInPlace = true;
}

eng::Sequence BrickDragDrop::RestoreLater() {
  co_await eng::WaitSeconds(timeToRestore);
  ReturnBrick();
}

}  // namespace beehive
