/*
 * Turns touches on the Interactives map into puzzle events on the hub and calls through the
 * installed links, choosing by the tags of the objects under the pointer. Presses are counted and
 * judged in Update once the tap window closes, while switches and the wheel's slide react at press
 * start and drags send start, perform and end events. The paths share clickedObject: a press sets
 * it, a drag needs it and the cancel handlers read it. InputManager must wake first, because Awake
 * takes its actions just once.
 */
#include "game/input/interactives_input_manager.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/input/hero_input_links.h"
#include "game/input/hero_input_manager.h"
#include "game/input/input_manager.h"
#include "game/input/interactives_input_links.h"
#include "game/input/object_id.h"
#include "game/input/tap_counting.h"
#include "game/input/trick.h"

namespace beehive {

ENG_REGISTER(InteractivesInputManager)

namespace {
std::string Flag(bool b) { return b ? "True" : "False"; }

// Gives the first behaviour on the object that implements the interface, or nullptr when none
// does.
ITrickInteractions* TrickOf(const eng::Object& o) {
  for (const auto& b : o.behaviours())
    if (auto* t = dynamic_cast<ITrickInteractions*>(b.get())) return t;
  return nullptr;
}
}  // namespace

void InteractivesInputManager::Awake() {
  Singleton<InteractivesInputManager>::Awake();
  if (!IsRegisteredInstance()) return;
  isHexTouched = false;
  playerInput = InputManager::playerInput;
  // InputManager can dispose the shared wrapper while this manager still exists, so Start and
  // OnDisable ask ActionsAlive again before they touch an action.
  if (!ActionsAlive()) {
    eng::log::Error(object().name + ": InteractivesInputManager.playerInput: no InputManager created before it");
    playerInput.reset();
    return;
  }
  interactivesTouchPress = &playerInput->Interactives().InteractivesTouchPress();
  interactivesTouchPosition = &playerInput->Interactives().InteractivesTouchPosition();
  interactivesDragAndMove = &playerInput->Interactives().InteractivesDragAndMove();
}

void InteractivesInputManager::Start() {
  if (!IsRegisteredInstance()) return;
  CurrentlyDraggedId.reset();
  isDragRigidBodyClicked = false;
  raycastSensor.emplace(100.f, -1);
  if (!ActionsAlive()) return;
  // Enabled ahead of the press and drag actions, whose handlers read the position through
  // EvaluatePointer.
  interactivesTouchPosition->Enable();
  // Every handler ends when this manager is disabled.
  interactivesTouchPress->started.Subscribe(this, &InteractivesInputManager::PressStarted);
  interactivesTouchPress->performed.Subscribe(this, &InteractivesInputManager::PressPerformed);
  interactivesTouchPress->canceled.Subscribe(this, &InteractivesInputManager::PressCanceled);
  interactivesTouchPress->Enable();
  interactivesDragAndMove->started.Subscribe(this, &InteractivesInputManager::DragStarted);
  interactivesDragAndMove->performed.Subscribe(this, &InteractivesInputManager::DragPerformed);
  interactivesDragAndMove->canceled.Subscribe(this, &InteractivesInputManager::DragCanceled);
  interactivesDragAndMove->Enable();
}

void InteractivesInputManager::OnDisable() {
  // The action pointers stay null when Awake returned early, and at shutdown the wrapper may
  // already be disposed; neither case leaves anything to disable.
  if (!ActionsAlive() || !interactivesTouchPress) return;
  interactivesTouchPosition->Disable();
  interactivesTouchPress->Disable();
  interactivesDragAndMove->Disable();
}

// A null pointer means there is no UIManager to ask, which counts as a refusal and is warned about
// once. PressPerformed asks this, so it gates the counting of taps; press start and drags do not
// depend on it.
bool InteractivesInputManager::InteractionAllowed() {
  bool* allowed = services::GameInteractionAllowed();
  if (!allowed) {
    if (!warnedNoUi_)
      eng::log::Warning(object().name + ": InteractivesInputManager: no UIManager, so touches are not taken");
    warnedNoUi_ = true;
    return false;
  }
  return *allowed;
}

eng::Vec2 InteractivesInputManager::GetTouchPosition() const {
  return interactivesTouchPosition ? interactivesTouchPosition->ReadValue<eng::Vec2>() : eng::Vec2{};
}

// Refreshes screenPosition, worldPosition and the sensor's hits together, so handlers call it
// before they read any of them.
bool InteractivesInputManager::EvaluatePointer() {
  if (!raycastSensor) raycastSensor.emplace(100.f, -1);
  const eng::Vec2 p = GetTouchPosition();
  screenPosition = {p.x, p.y, 0};
  eng::Camera* camera = InputCamera();
  worldPosition = ScreenToWorld(camera, screenPosition);
  if (!camera) {
    // Old hits are dropped so that a caller ignoring the false result, as DragCanceled does,
    // cannot act on what lay under an earlier touch.
    raycastSensor->raycastHits.reset();
    return false;
  }
  raycastSensor->CastFromScreenPosition(screenPosition, *camera);
  return true;
}

// Taps.

void InteractivesInputManager::PressPerformed(const eng::CallbackContext&) {
  if (!InteractionAllowed()) return;
  TapCounting::Press(tapCount, tapInProgress);
}

void InteractivesInputManager::Update() {
  if (!TapCounting::WindowClosed(tapTimer, world().time.deltaTime, tapTimeout, tapInProgress)) return;
  EvaluateTaps();
  // Must follow EvaluateTaps, which still reads tapCount.
  ResetTap();
}

void InteractivesInputManager::ResetTap() { TapCounting::Reset(tapCount, tapTimer, tapInProgress); }

// The pointer is read when the window closes, not when the press came, so a finger that moved
// meanwhile is judged where it is now. A count of 1 goes to SingleTap and 2 to DoubleTap; with 3
// neither branch runs and the taps have no effect.
void InteractivesInputManager::EvaluateTaps() {
  if (!EvaluatePointer()) return;
  if (tapCount == 1)
    raycastSensor->ProcessAllHits([this](const eng::RaycastHit2D& h, eng::Vec3 w) { SingleTap(h, w); }, worldPosition);
  else if (tapCount == 2)
    raycastSensor->ProcessAllHits([this](const eng::RaycastHit2D& h, eng::Vec3 w) { DoubleTap(h, w); }, worldPosition);
}

// Runs for each hit ProcessAllHits hands on, so one tap can work several overlapping objects, and
// the last of them stays in clickedObject. In the branches that look up an id, an object without
// one sends no hub event, though the button, wheel and hex branches still give the tap feedback.
void InteractivesInputManager::SingleTap(const eng::RaycastHit2D& hit, eng::Vec3 position) {
  eng::Object& touched = hit.collider->object();
  clickedObject = &touched;
  GameEvents* hub = GameEvents::current();
  const std::string& tag = touched.tag.str();
  if (tag == "Reset") {
    if (auto id = ObjectId(touched, "InGameBtn")) hub->ResetBtnClick(*id);
    InteractivesInputLinks::HandleSecondaryTap(position);
  } else if (tag == "Button") {
    if (auto id = ObjectId(touched, "InGameBtn")) hub->BtnClick(*id);
    InteractivesInputLinks::HandleSecondaryTap(position);
  } else if (tag == "Switch") {
    InteractivesInputLinks::HandleSecondaryTap(position);  // the switch itself reacted at press start
  } else if (tag == "SpinningWheel") {
    if (auto id = ObjectId(touched, "SpinningWheelController")) hub->RotatorEnabled(*id);
    InteractivesInputLinks::HandleSecondaryTap(position);
  } else if (tag == "Rotator") {
    InteractivesInputLinks::ManageRotation();
    InteractivesInputLinks::HandleSecondaryTap(position);
  } else if (tag == "HiveHex") {
    isHexTouched = true;
    if (auto id = ObjectId(touched, "HiveHexController")) hub->HexoClick(*id);
    InteractivesInputLinks::HandleSecondaryTap(position);
  } else if (tag == "Interactive") {
    if (auto id = ObjectIdInParents(touched, "InteractiveContoller")) hub->InteractiveClick(*id);
  } else if (tag == "Fish") {
    eng::log::Message("isDragRigidBodyClicked in Fish Tap =" + Flag(isDragRigidBodyClicked));
    if (isDragRigidBodyClicked) return;
    // Before the puzzle is solved the fish needs a static companion and an empty
    // CurrentlyDraggedId; afterwards neither matters. With the companion moving, a solved puzzle
    // still sends FishActivated, an unsolved one sends nothing.
    if ((InteractivesInputLinks::CompanionStatic() && !CurrentlyDraggedId) || HeroInputLinks::FishPuzzleSolved()) {
      hub->FishActivated();
      InteractivesInputLinks::HandleSecondaryTap(position);
    }
  } else if (tag == "Trick") {
    // A tap on a HiveHex sets this flag and only Awake clears it here, so tricks do not react
    // after a hex was tapped. That includes a hex hit handled earlier in the same tap.
    if (isHexTouched) return;
    // TrickTouched destroys its object whether or not it has the interface, so one without it must
    // be turned away here.
    if (!TrickOf(touched)) return;
    trickSequence_.Stop();
    trickSequence_.Start(this, TrickTouched(&touched));
  } else if (tag == "Drag" || tag == "DragRigidBody" || tag == "SecondaryClick") {
    InteractivesInputLinks::HandleSecondaryTap(position);
  } else if (tag == "DragStretch") {
    if (InteractivesInputLinks::MiniHiveAnimationAllowed()) InteractivesInputLinks::HandleSecondaryTap(position);
  } else if (tag == "WalkOnly") {
    HeroInputManager* hero = HeroInputManager::instance();
    if (hero && !hero->isHeroActionsAllowed) eng::log::Message("Hero isn't allowed to walk");
  }
}

eng::Sequence InteractivesInputManager::TrickTouched(eng::Object* trick) {
  // OnTrickTouch may remove the object itself, so a Ref is taken first and tested afterwards; if
  // the object still exists it is destroyed 0.1 seconds later.
  eng::Ref<eng::Object> target = trick;
  if (ITrickInteractions* t = TrickOf(*trick)) t->OnTrickTouch();
  if (target) world().Destroy(target.get(), 0.1f);
  co_await eng::NextFrame();
}

// Only the fish answers a double tap. As SingleTap is not called for a count of 2, two quick taps
// send FishJumps without a FishActivated before it.
void InteractivesInputManager::DoubleTap(const eng::RaycastHit2D& hit, eng::Vec3 position) {
  eng::Object& touched = hit.collider->object();
  if (touched.tag != "Fish") return;
  eng::log::Message("isDragRigidBodyClicked in Fish DoubleTap =" + Flag(isDragRigidBodyClicked));
  if (isDragRigidBodyClicked) return;
  const auto activated = InteractivesInputLinks::FishActivatedOf(touched);
  // An empty result, from an object without a fish controller or a level without the link, counts
  // as not activated.
  if (!activated || !*activated) return;
  GameEvents::current()->FishJumps();
  InteractivesInputLinks::HandleSecondaryTap(position);
}

// Press start and end.

void InteractivesInputManager::PressStarted(const eng::CallbackContext&) {
  if (!EvaluatePointer()) return;
  raycastSensor->ProcessAllHits(
      [this](const eng::RaycastHit2D& hit, eng::Vec3) {
        eng::Object& touched = hit.collider->object();
        clickedObject = &touched;
        if (touched.tag == "Switch") {
          if (auto id = ObjectId(touched, "InGameBtn")) GameEvents::current()->SwitchBtnClick(*id);
        } else if (touched.tag == "SpinningWheel") {
          InteractivesInputLinks::SlideAnimation(touched, true);
        }
      },
      worldPosition);
}

void InteractivesInputManager::PressCanceled(const eng::CallbackContext&) {
  // Works from the remembered object, not a new raycast, so a wheel is stopped even when the
  // finger has slid off it before lifting. The pointer is null if nothing was touched or the
  // object is gone.
  eng::Object* o = clickedObject.get();
  if (!o) return;
  if (o->tag == "Rotator") {
    // A Rotator is reported with the fixed id 0, whereas the wheel below sends the id of its own
    // controller.
    GameEvents::current()->RotatorDisabled(0);
  } else if (o->tag == "SpinningWheel") {
    InteractivesInputLinks::SlideAnimation(*o, false);
    if (auto id = ObjectId(*o, "SpinningWheelController")) GameEvents::current()->RotatorDisabled(*id);
    eng::log::Message("SpinningWheel touch cancelled");
  }
}

// Drags.

eng::Vec3 InteractivesInputManager::DragPoint(const eng::RaycastHit2D& hit) const {
  eng::Camera* camera = InputCamera();
  const eng::Vec2 p = GetTouchPosition();
  if (!camera) return {p.x, p.y, 0};
  const eng::Ray2D ray = camera->ScreenPointToRay(p);
  // The distance along the ray is the height difference between the hit point and the object's
  // position, taken as positive. A hit at y 3.0 on an object at y 1.5 gives 1.5, and so does a hit
  // at y 0.
  const float distance = std::fabs(hit.point.y - hit.collider->object().position().y);
  return ray.origin + ray.direction * distance;
}

// Asked again at each step of a drag, not just at its start, so once the companion moves or the
// fish puzzle is solved no further events go out for a rigid body piece.
bool InteractivesInputManager::DragRigidBodyAllowed() const {
  return InteractivesInputLinks::CompanionStatic() && !HeroInputLinks::FishPuzzleSolved();
}

void InteractivesInputManager::DragStarted(const eng::CallbackContext&) {
  if (CurrentlyDraggedId) return;
  if (!EvaluatePointer()) return;
  // A copy, so the loop keeps its hits even if a StartDrag listener leads to another cast.
  const std::vector<eng::RaycastHit2D> hits = raycastSensor->raycastHits.value_or(std::vector<eng::RaycastHit2D>{});
  // Each hit is judged by itself and each kind has its own stored id. With a Drag piece of id 3
  // and a DragStretch piece of id 5 under the finger, both ids are kept and StartDrag goes out
  // twice.
  for (const auto& hit : hits) {
    if (!hit.collider) continue;
    eng::Object& touched = hit.collider->object();
    dragStartPosition = DragPoint(hit);
    if (!clickedObject) return;  // a drag needs an earlier press
    std::optional<int> id;
    if (touched.tag == "DragStretch") {
      // An unset MiniHiveAnimationAllowed link reads as false, so without that part the mini hive
      // cannot be dragged; an unset gate link reads as unsolved and blocks nothing.
      if (!InteractivesInputLinks::MiniHiveAnimationAllowed() || InteractivesInputLinks::GatePuzzleSolved()) {
        eng::log::Message("Mini hive drag isn't allowed");
        continue;
      }
      id = ObjectId(touched, "HiveMiniStateManager");
      // A piece without an id is passed over before clickedObject and the stored id change, so a
      // failed lookup leaves the earlier values in place.
      if (!id) continue;
      clickedObject = &touched;
      dragStretchColliderId = *id;
    } else if (touched.tag == "Drag") {
      id = ObjectId(touched, "DragController");
      if (!id) continue;
      clickedObject = &touched;
      dragColliderId = *id;
    } else if (touched.tag == "DragRigidBody") {
      if (!DragRigidBodyAllowed()) continue;
      id = ObjectId(touched, "BrickDragDrop");
      if (!id) continue;
      clickedObject = &touched;
      dragRigidBodyColliderId = *id;
    } else {
      continue;
    }
    GameEvents::current()->StartDrag(*id, dragStartPosition);
  }
}

// Sends events only while the pointer is over a draggable piece: over empty ground or other tags
// the drag stays open but PerformDrag does not go out.
void InteractivesInputManager::DragPerformed(const eng::CallbackContext&) {
  if (!EvaluatePointer()) return;
  const std::vector<eng::RaycastHit2D> hits = raycastSensor->raycastHits.value_or(std::vector<eng::RaycastHit2D>{});
  for (const auto& hit : hits) {
    if (!hit.collider) continue;
    eng::Object& touched = hit.collider->object();
    dragCurrentPosition = DragPoint(hit);
    if (!clickedObject) return;
    int id = 0;
    // The id stored at the drag start goes out, even over another piece of the same kind.
    if (touched.tag == "DragStretch") {
      if (!InteractivesInputLinks::MiniHiveAnimationAllowed() || InteractivesInputLinks::GatePuzzleSolved()) continue;
      id = dragStretchColliderId;
    } else if (touched.tag == "Drag") {
      id = dragColliderId;
    } else if (touched.tag == "DragRigidBody") {
      if (!DragRigidBodyAllowed()) continue;
      id = dragRigidBodyColliderId;
    } else {
      continue;
    }
    // Follows the finger to the piece now under it, which is therefore the one whose tag
    // PressCanceled and DragCanceled will test.
    clickedObject = &touched;
    GameEvents::current()->PerformDrag(id, dragCurrentPosition);
  }
}

void InteractivesInputManager::DragCanceled(const eng::CallbackContext&) {
  eng::Object* o = clickedObject.get();
  if (!o) {
    eng::log::Warning("Drag canceled but no object was being dragged.");
    return;
  }
  // The result is not needed: without a camera the hits are empty and the loop below is skipped,
  // while the DragStretch end still works from clickedObject.
  EvaluatePointer();
  GameEvents* hub = GameEvents::current();
  // The mini hive is ended through the remembered object, so the finger need not be over it on
  // release. The gate puzzle is not asked, so a drag begun before the gate was solved still gets
  // its end.
  if (o->tag == "DragStretch") {
    if (InteractivesInputLinks::MiniHiveAnimationAllowed()) hub->EndDrag(dragStretchColliderId);
    else eng::log::Message("Mini hive drag isn't allowed");
  }
  if (raycastSensor && raycastSensor->raycastHits) {
    const std::vector<eng::RaycastHit2D> hits = *raycastSensor->raycastHits;
    // The other two kinds are ended by what lies under the finger on release. Two overlapping Drag
    // pieces send EndDrag twice with the same stored id, so listeners must bear a repeat.
    for (const auto& hit : hits) {
      if (!hit.collider) continue;
      const eng::Object& touched = hit.collider->object();
      if (touched.tag == "Drag") hub->EndDrag(dragColliderId);
      else if (touched.tag == "DragRigidBody" && DragRigidBodyAllowed()) hub->EndDrag(dragRigidBodyColliderId);
    }
  }
  CurrentlyDraggedId.reset();
}

}  // namespace beehive
