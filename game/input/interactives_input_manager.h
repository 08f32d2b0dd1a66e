#pragma once
// Turns presses, taps and drags on the Interactives map into hub events that name the touched object by
// its id: a press start (switches, spinning wheels), a press end (rotators and wheels stop), single and
// double taps (buttons, resets, hexes, the fish, tricks) and drags (start, move, end with a world point).
#include <memory>
#include <optional>

#include "engine/core/registry.h"
#include "engine/input/input_action.h"
#include "engine/physics/physics_types.h"
#include "engine/tasks/sequence.h"
#include "game/core/singleton.h"
#include "game/input/player_input.h"
#include "game/input/raycast_sensor_2d.h"

namespace beehive {

class InteractivesInputManager : public Singleton<InteractivesInputManager> {
  ENG_BEHAVIOUR(InteractivesInputManager)
 public:
  std::shared_ptr<PlayerInput> playerInput;
  eng::InputAction* interactivesTouchPress = nullptr;
  eng::InputAction* interactivesTouchPosition = nullptr;
  eng::InputAction* interactivesDragAndMove = nullptr;

  float tapTimeout = 0.3f;
  int tapCount = 0;
  float tapTimer = 0;
  bool tapInProgress = false;
  // The object most recently pressed, tapped or dragged; never cleared once set.
  eng::Ref<eng::Object> clickedObject;
  // Set by the first hive hex tap; tricks stop reacting from then on.
  bool isHexTouched = false;
  // Set by the brick wall while bricks move; fish taps are ignored meanwhile.
  bool isDragRigidBodyClicked = false;
  eng::Vec3 dragStartPosition;
  eng::Vec3 dragCurrentPosition;
  int dragStretchColliderId = 0;
  int dragColliderId = 0;
  int dragRigidBodyColliderId = 0;
  std::optional<RaycastSensor2D> raycastSensor;
  eng::Vec3 screenPosition;
  eng::Vec3 worldPosition;

  // The one piece being dragged; drag receivers set and clear it, and no new drag starts while it is set.
  static inline std::optional<int> CurrentlyDraggedId;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("tapTimeout", &InteractivesInputManager::tapTimeout);
    t.Add("tapCount", &InteractivesInputManager::tapCount);
    t.Add("tapTimer", &InteractivesInputManager::tapTimer);
    t.Add("tapInProgress", &InteractivesInputManager::tapInProgress);
    t.Add("isHexTouched", &InteractivesInputManager::isHexTouched);
    t.Add("isDragRigidBodyClicked", &InteractivesInputManager::isDragRigidBodyClicked);
    t.Add("dragStartPosition", &InteractivesInputManager::dragStartPosition);
    t.Add("dragCurrentPosition", &InteractivesInputManager::dragCurrentPosition);
    t.Add("dragStretchColliderId", &InteractivesInputManager::dragStretchColliderId);
    t.Add("dragColliderId", &InteractivesInputManager::dragColliderId);
    t.Add("dragRigidBodyColliderId", &InteractivesInputManager::dragRigidBodyColliderId);
    t.Add("screenPosition", &InteractivesInputManager::screenPosition);
    t.Add("worldPosition", &InteractivesInputManager::worldPosition);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void ResetTap();
  // The finger's current screen point (pixels); the rotators read it while turning.
  eng::Vec2 GetTouchPosition() const;

 private:
  void PressStarted(const eng::CallbackContext&);
  void PressPerformed(const eng::CallbackContext&);
  void PressCanceled(const eng::CallbackContext&);
  void DragStarted(const eng::CallbackContext&);
  void DragPerformed(const eng::CallbackContext&);
  void DragCanceled(const eng::CallbackContext&);
  bool InteractionAllowed();
  // Casts through the finger's point; false without a camera.
  bool EvaluatePointer();
  void EvaluateTaps();
  void SingleTap(const eng::RaycastHit2D& hit, eng::Vec3 position);
  void DoubleTap(const eng::RaycastHit2D& hit, eng::Vec3 position);
  eng::Vec3 DragPoint(const eng::RaycastHit2D& hit) const;
  bool DragRigidBodyAllowed() const;
  eng::Sequence TrickTouched(eng::Object* trick);
  bool ActionsAlive() const { return playerInput && !playerInput->IsDisposed(); }

  eng::SequenceHandle trickSequence_;
  bool warnedNoUi_ = false;
};

}  // namespace beehive
