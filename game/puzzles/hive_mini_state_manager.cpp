/*
 * Turns drag events for one mini hive into a growing honey column, a short show at full height and
 * a slide back. The drag handlers record positions and set isDragEnd, and Update lets the current
 * state act on them, so the growth happens there and not in the events. Idle leads to Growing,
 * which leads to Dropping directly or through MaxHeight. MaxHeight starts the Performance
 * coroutine, which raises isGoingDown to release that state. Start has to run first, since it
 * picks the state, finds the sprite and subscribes the handlers.
 */
#include "game/puzzles/hive_mini_state_manager.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/input/interactives_input_manager.h"
#include "game/puzzles/hive_mini_top_effects_controller.h"
#include "game/puzzles/mini_hives_controller.h"

namespace beehive {

ENG_REGISTER(HiveMiniStateManager)

namespace {
eng::Vec2 Lerp2(eng::Vec2 a, eng::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

void HiveMiniStateManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &HiveMiniStateManager::id);
  t.Add("bhTop", &HiveMiniStateManager::bhTop);
  t.Add("honey", &HiveMiniStateManager::honey);
  t.Add("rayBallContainer", &HiveMiniStateManager::rayBallContainer);
  t.Add("maxDragTime", &HiveMiniStateManager::maxDragTime);
  t.Add("hiveMiniGoesUpSfxName", &HiveMiniStateManager::hiveMiniGoesUpSfxName);
  t.Add("hiveMiniGoesUpSfxVolume", &HiveMiniStateManager::hiveMiniGoesUpSfxVolume);
  t.Add("hiveMiniGoesUpSfxPitch", &HiveMiniStateManager::hiveMiniGoesUpSfxPitch);
  t.Add("hiveMiniGoesDownSfxName", &HiveMiniStateManager::hiveMiniGoesDownSfxName);
  t.Add("hiveMiniGoesDownSfxVolume", &HiveMiniStateManager::hiveMiniGoesDownSfxVolume);
  t.Add("hiveMiniGoesDownSfxPitch", &HiveMiniStateManager::hiveMiniGoesDownSfxPitch);
  t.Add("hiveMiniMaxHeightSfxName", &HiveMiniStateManager::hiveMiniMaxHeightSfxName);
  t.Add("hiveMiniMaxHeightSfxVolume", &HiveMiniStateManager::hiveMiniMaxHeightSfxVolume);
  t.Add("hiveMiniMaxHeightSfxPitch", &HiveMiniStateManager::hiveMiniMaxHeightSfxPitch);
  t.Add("maxHeight", &HiveMiniStateManager::maxHeight);
  t.Add("isMaxHeight", &HiveMiniStateManager::isMaxHeight);
  t.Add("movementSpeed", &HiveMiniStateManager::movementSpeed);
  t.Add("waitMaxHeightTime", &HiveMiniStateManager::waitMaxHeightTime);
  t.Add("topVfx", &HiveMiniStateManager::topVfx);
  t.Add("dropsVfx", &HiveMiniStateManager::dropsVfx);
  // Start leaves this value alone; if it is false, the first update moves from Idle straight to
  // Growing, which then waits for pointer movement.
  t.Add("isDragEnd", &HiveMiniStateManager::isDragEnd);
}

void HiveMiniStateManager::Start() {
  currentState = &IdleState;
  IdleState.EnterState(*this);
  sfxManager = services::Sfx();
  StopUp();
  StopDown();
  if (!bhTop) {
    eng::log::Error(object().name + ": HiveMiniStateManager.bhTop: not set");
  } else {
    newPosition = initialPosition = bhTop->localPosition();
    currentPosition = initialPosition.y;
  }
  isMaxHeight = isGoingDown = false;
  if (honey) {
    sprite = honey->GetBehaviour<eng::SpriteRenderer>();
    if (sprite) objScale = objInitialScale = sprite->size;
  }
  if (!sprite) eng::log::Error(object().name + ": HiveMiniStateManager.honey: no honey sprite set");
  GameEvents* hub = GameEvents::current();
  hub->onStartDrag.Subscribe(this, &HiveMiniStateManager::DragStart);
  hub->onPerformDrag.Subscribe(this, &HiveMiniStateManager::DragPerform);
  hub->onEndDrag.Subscribe(this, &HiveMiniStateManager::DragEnd);
}

void HiveMiniStateManager::Update() {
  // The states use bhTop and sprite without testing them, so a hive lacking either is not updated.
  if (currentState && bhTop && sprite) currentState->UpdateState(*this);
}

// The new state is stored before EnterState runs. The caller's remaining code still executes, so
// one update can switch twice: Dropping to Idle to Growing, when a drag starts just as the hive
// lands.
void HiveMiniStateManager::SwitchState(HiveMiniBaseState& state) {
  currentState = &state;
  state.EnterState(*this);
}

void HiveMiniStateManager::DragStart(int dragId, eng::Vec3 p) {
  eng::log::Message("hive id on drag start: " + std::to_string(dragId));
  // One shared id lets a single drag run at a time; a start for another hive or during a drag is
  // ignored.
  if (dragId != id || InteractivesInputManager::CurrentlyDraggedId) return;
  eng::log::Message("hive touched on drag start");
  InteractivesInputManager::CurrentlyDraggedId = id;
  isDragEnd = false;
  PlayUp();
  StopDown();
  PlayVfx(dropsVfx.get(), true);
  dragStartPosition = p;
  if (newPosition.y != initialPosition.y) {
    // Dragged before: grow on from where it is now.
    if (sprite) objScale = sprite->size;
    if (bhTop) currentPosition = bhTop->localPosition().y;
  } else {
    if (sprite) sprite->size = objInitialScale;
    objScale = objInitialScale;
    currentPosition = initialPosition.y;
  }
  // DragEnd leaves the timer running, so without this stop the timer of an earlier drag could end
  // the new one too soon.
  dragTimer_.Stop();
  dragTimer_.Start(this, DragTimer());
}

// Ends the drag after maxDragTime even if the finger stays down; Growing sees isDragEnd on its
// next update and drops the hive.
eng::Sequence HiveMiniStateManager::DragTimer() {
  co_await eng::WaitSeconds(maxDragTime);
  InteractivesInputManager::CurrentlyDraggedId.reset();
  isDragEnd = true;
  eng::log::Message("Brick Drag timer maxed");
}

void HiveMiniStateManager::DragPerform(int dragId, eng::Vec3 p) {
  eng::log::Message("hive id on drag perform: " + std::to_string(dragId));
  if (dragId != id || isDragEnd || !bhTop) return;
  dragCurrentPosition = p;
  const eng::Vec3 top = bhTop->localPosition();
  newPosition = top + dragStartPosition - dragCurrentPosition;
  // The terms cancel and leave the pointer position itself, which Growing compares with the last
  // one it used.
  positionDifference = top + dragStartPosition - newPosition;
}

// The id is not compared: the end of any drag marks this hive's drag as ended too.
void HiveMiniStateManager::DragEnd(int) {
  InteractivesInputManager::CurrentlyDraggedId.reset();
  isDragEnd = true;
}

void HiveMiniStateManager::PlayUp() {
  if (sfxManager) sfxManager->PlayBeehiveHiveMiniSFX(hiveMiniGoesUpSfxName, hiveMiniGoesUpSfxVolume, hiveMiniGoesUpSfxPitch, 0, false);
}
void HiveMiniStateManager::PlayDown() {
  if (sfxManager)
    sfxManager->PlayBeehiveHiveMiniSFX(hiveMiniGoesDownSfxName, hiveMiniGoesDownSfxVolume, hiveMiniGoesDownSfxPitch, 0, false);
}
void HiveMiniStateManager::PlayMaxHeight() {
  if (sfxManager)
    sfxManager->PlayBeehiveHiveMiniSFX(hiveMiniMaxHeightSfxName, hiveMiniMaxHeightSfxVolume, hiveMiniMaxHeightSfxPitch, 0,
                                       false);
}
void HiveMiniStateManager::StopUp() {
  if (sfxManager) sfxManager->StopBeehiveHiveMiniSFX(hiveMiniGoesUpSfxName);
}
void HiveMiniStateManager::StopDown() {
  if (sfxManager) sfxManager->StopBeehiveHiveMiniSFX(hiveMiniGoesDownSfxName);
}
void HiveMiniStateManager::SetFadeIn(bool on) {
  if (auto* animator = object().GetBehaviour<eng::Animator>()) animator->SetBool("IsFadeIn", on);
}
void HiveMiniStateManager::PlayVfx(eng::Object* vfx, bool play) {
  if (!vfx) return;
  if (auto* particles = vfx->GetBehaviourInChildren<eng::ParticleSystem>(true)) {
    if (play) particles->Play();
    else particles->Stop();
  }
}

void HiveMiniStateManager::HiveActivated() {
  performance_.Stop();
  performance_.Start(this, Performance());
}

// With the default waitMaxHeightTime, isMaxHeight stays true for about 0.5 + 0.75 = 1.25 s.
// MiniHivesController counts the hive only in that window, so the windows of all hives in a row
// have to overlap.
eng::Sequence HiveMiniStateManager::Performance() {
  HiveMiniTopEffectsController* effects =
      rayBallContainer ? rayBallContainer->GetBehaviour<HiveMiniTopEffectsController>() : nullptr;
  auto ray = [&](const char* p, bool v) {
    if (effects && effects->rayAnimator) effects->rayAnimator->SetBool(p, v);
  };
  auto ball = [&](const char* p, bool v) {
    if (effects && effects->ballAnimator) effects->ballAnimator->SetBool(p, v);
  };
  SetFadeIn(true);
  if (rayBallContainer) {
    if (rayBallContainer->activeSelf()) {
      ray("isDisappear", false);
      ball("isHiding", false);
    } else {
      rayBallContainer->SetActive(true);
    }
  }
  PlayVfx(topVfx.get(), true);
  PlayMaxHeight();
  co_await eng::WaitSeconds(0.5f);
  PlayVfx(dropsVfx.get(), false);
  co_await eng::WaitSeconds(waitMaxHeightTime);
  isGoingDown = true;  // the max-height state drops on its next update
  StopUp();
  StopDown();
  PlayVfx(topVfx.get(), false);
  SetFadeIn(false);
  isMaxHeight = false;
  // Leaves isGoingDown raised for 0.1 s so that the MaxHeight update can see it before it is
  // cleared.
  co_await eng::WaitSeconds(0.1f);
  isGoingDown = false;
  ball("isHiding", true);
  ray("isDisappear", true);
  // The clip count is used as seconds: one clip waits 1 s, and so does a missing ray animator.
  const int clips = effects && effects->rayAnimator ? effects->rayAnimator->GetCurrentClipCount(0) : 1;
  co_await eng::WaitSeconds(static_cast<float>(clips));
  ray("isDisappear", false);
  ball("isHiding", false);
  if (rayBallContainer) rayBallContainer->SetActive(false);
}

// States.

void HiveMiniIdle::EnterState(HiveMiniStateManager& h) {
  eng::log::Message("Hive Mini Idle State");
  h.SetFadeIn(false);
  h.isMaxHeight = false;
}
void HiveMiniIdle::UpdateState(HiveMiniStateManager& h) {
  if (!h.isDragEnd) h.SwitchState(h.GrowingState);
}

void HiveMiniGrowing::EnterState(HiveMiniStateManager& h) {
  eng::log::Message("Growing State");
  if (!h.isDragEnd) h.PlayUp();
  h.StopDown();
}
void HiveMiniGrowing::UpdateState(HiveMiniStateManager& h) {
  // Once the row is solved, a hive still growing is made to drop.
  if (MiniHivesController::isDone) {
    h.isDragEnd = true;
    h.StopUp();
  }
  if (h.isDragEnd) {
    // Equal values make the check below wait until a drag event brings a new pointer height.
    h.positionDifference.y = h.newPositionDifference.y = 0;
    h.SwitchState(h.DroppingState);
    return;
  }
  // Grows only when the pointer has moved since the last step and is above where the drag began; a
  // still finger also skips the height check.
  if (h.positionDifference.y == h.newPositionDifference.y || !(h.dragCurrentPosition.y > h.dragStartPosition.y)) return;
  eng::Vec3 top = h.bhTop->localPosition();
  // Checked before the step, so the top may overshoot: with maxHeight 3, it takes a top of about
  // 3.005 or more and a further pointer move to get here.
  if (top.y - 0.005f >= h.maxHeight) {
    h.isDragEnd = true;
    h.SwitchState(h.MaxHeightState);
    return;
  }
  // For a rising pointer this brings the top to currentPosition plus the drag distance. With the
  // drag begun at 2 and currentPosition and top at 1, a pointer at 2.1 gives newPosition.y 0.9, g
  // 0.1 and top 1.1; at 2.3 it gives 1.1 - 0.3 = 0.8, g 0.2 and top 1.3.
  const float g = std::fabs(h.currentPosition - h.newPosition.y);
  top.y += g;
  h.bhTop->SetLocalPosition(top);
  h.objScale.y += g;
  h.sprite->size = h.objScale;
  h.newPositionDifference.y = h.positionDifference.y;
}

void HiveMiniMaxHeight::EnterState(HiveMiniStateManager& h) {
  eng::log::Message("Max height State");
  h.isMaxHeight = true;
  h.HiveActivated();
}
void HiveMiniMaxHeight::UpdateState(HiveMiniStateManager& h) {
  if (h.isGoingDown) h.SwitchState(h.DroppingState);
}

void HiveMiniDropping::EnterState(HiveMiniStateManager& h) {
  if (h.isDragEnd) h.PlayDown();
  h.StopUp();
  eng::log::Message("DroppingState");
}
void HiveMiniDropping::UpdateState(HiveMiniStateManager& h) {
  const eng::Vec3 top = h.bhTop->localPosition();
  // Each frame covers a fraction of the distance left, so the fall slows down and needs this 0.01
  // margin to finish. With movementSpeed 1 and a 0.02 s frame, a top at 3 over a rest height of 1
  // moves to 2.96.
  if (top.y - 0.01f >= h.initialPosition.y) {
    const float t = std::clamp(h.movementSpeed * h.world().time.deltaTime, 0.f, 1.f);
    h.sprite->size = Lerp2(h.sprite->size, h.objInitialScale, t);
    h.bhTop->SetLocalPosition(eng::Vec3::Lerp(top, h.initialPosition, t));
  } else {
    h.SwitchState(h.IdleState);
  }
  // A new drag catches a sinking hive.
  if (!h.isDragEnd) {
    h.SwitchState(h.GrowingState);
    h.StopDown();
  }
}

}  // namespace beehive
