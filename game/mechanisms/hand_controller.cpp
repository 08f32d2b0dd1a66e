/*
 * Plays the hand's animation and grab sound on a state change, and carries the grabbed object in
 * every update. The two are independent: SetCurrentState does not touch grabbedObject, and Update
 * carries whatever that reference holds, in either state.
 */
#include "game/mechanisms/hand_controller.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(HandController)

void HandController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("_currentState", &HandController::_currentState);
  t.Add("Instance", &HandController::Instance);
  t.Add("handMiddle", &HandController::handMiddle);
  t.Add("grabbedObject", &HandController::grabbedObject);
  t.Add("appearSfxName", &HandController::appearSfxName);
  t.Add("appearSfxVolume", &HandController::appearSfxVolume);
  t.Add("appearSfxPitch", &HandController::appearSfxPitch);
  t.Add("grabSfxName", &HandController::grabSfxName);
  t.Add("grabSfxVolume", &HandController::grabSfxVolume);
  t.Add("grabSfxPitch", &HandController::grabSfxPitch);
}

std::string HandController::StateName() const { return _currentState == HandMovementStates::Grab ? "Grab" : "Static"; }

void HandController::Start() { sfxManager = services::Sfx(); }

// The new state is not compared with the old one, so setting Grab twice restarts the animation and
// plays the sound again.
void HandController::SetCurrentState(HandMovementStates state) {
  _currentState = state;
  if (state == HandMovementStates::Grab) {
    if (Instance) Instance->state().SetAnimation(0, "Grab", false);
    // Covers a state change that comes before Start, or a manager that was not available then.
    if (!sfxManager) sfxManager = services::Sfx();
    if (sfxManager) sfxManager->PlayBlueHandSFX(grabSfxName, grabSfxVolume, grabSfxPitch);
  } else {
    if (Instance) Instance->state().SetAnimation(0, "Static", false);
  }
}

void HandController::Update() {
  if (!grabbedObject) return;
  if (eng::Rigidbody2D* body = grabbedObject->GetBehaviour<eng::Rigidbody2D>()) {
    // Repeated each update, so a body that other code turns dynamic again is taken back and does
    // not fall out of the hand.
    body->SetBodyType(eng::BodyType::Kinematic);
    body->SetGravityScale(0);
  }
  if (handMiddle) grabbedObject->SetPosition(handMiddle->position());
  // The comparison limits reparenting to the first update after a grab, or to when something else
  // has taken the object.
  if (grabbedObject->parent() != &object()) grabbedObject->SetParent(&object());
  if (eng::SpriteRenderer* sprite = grabbedObject->GetBehaviour<eng::SpriteRenderer>()) sprite->sortingOrder = 4;
}

}  // namespace beehive
