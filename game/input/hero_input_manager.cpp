/*
 * Turns presses on the Hero map into walk and jump requests on the event hub, or into a refusal
 * that the hero acts out. Presses are counted first; when Update finds the tap window closed,
 * EvaluateTaps casts from the touch position and hands the hits to SingleTap or DoubleTap. Those
 * decide by tag, by the layer of the touched object's parent and by the readers in HeroInputLinks.
 * Awake has to obtain playerInput before Start can subscribe to its actions.
 */
#include "game/input/hero_input_manager.h"

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_events.h"
#include "game/hero/hero_thoughts_controller.h"
#include "game/input/input_manager.h"
#include "game/input/tap_counting.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(HeroInputManager)

void HeroInputManager::Awake() {
  Singleton<HeroInputManager>::Awake();
  if (!IsRegisteredInstance()) return;
  playerInput = InputManager::playerInput;
  // With the pointer reset, ActionsAlive stays false and Start returns before it touches the null
  // action pointers.
  if (!ActionsAlive()) {
    eng::log::Error(object().name + ": HeroInputManager.playerInput: no InputManager created before it");
    playerInput.reset();
    return;
  }
  heroTouchPosition = &playerInput->Hero().TouchPosition();
  heroTouchPress = &playerInput->Hero().TouchPress();
}

void HeroInputManager::Start() {
  if (!IsRegisteredInstance()) return;
  Hero(false);  // the level manager creates the hero after this first frame
  isHeroActionsAllowed = true;
  if (!ActionsAlive()) return;
  heroTouchPosition->Enable();
  // Both handlers end when this manager is disabled.
  heroTouchPress->started.Subscribe(this, [](const eng::CallbackContext&) {});
  heroTouchPress->performed.Subscribe(this, &HeroInputManager::TouchPerformed);
  heroTouchPress->Enable();
}

void HeroInputManager::OnDisable() {
  // heroTouchPress is still null in a duplicate manager, whose Awake returned before setting it.
  if (!ActionsAlive() || !heroTouchPress) return;
  heroTouchPosition->Disable();
  heroTouchPress->Disable();
}

HeroStateManager* HeroInputManager::Hero(bool warn) {
  // The level may create its hero after this manager started.
  if (!heroStateManager) heroStateManager = world().FindObjectOfType<HeroStateManager>();
  if (!heroStateManager && warn && !warnedNoHero_) {
    eng::log::Warning(object().name + ": HeroInputManager.heroStateManager: no hero in the loaded scenes");
    warnedNoHero_ = true;
  }
  return heroStateManager.get();
}

bool HeroInputManager::InteractionAllowed() {
  bool* allowed = services::GameInteractionAllowed();
  if (!allowed) {
    if (!warnedNoUi_) eng::log::Warning(object().name + ": HeroInputManager: no UIManager, so touches are not taken");
    warnedNoUi_ = true;
    return false;
  }
  return *allowed;
}

void HeroInputManager::TouchPerformed(const eng::CallbackContext&) {
  // Both permissions are tested at the press, so a refused press never enters the count and gets
  // no marker.
  if (!InteractionAllowed() || !isHeroActionsAllowed) return;
  TapCounting::Press(tapCount, tapInProgress);
  // The marker appears on each accepted press, without waiting to learn whether a second tap
  // follows.
  ShowTapMarker();
}

void HeroInputManager::ShowTapMarker() {
  if (!tapMarker.IsSet() || !heroTouchPosition) return;
  eng::Camera* camera = InputCamera();
  if (!camera) return;
  const eng::Vec2 p = heroTouchPosition->ReadValue<eng::Vec2>();
  world().Instantiate(tapMarker, ScreenToWorld(camera, {p.x, p.y, 0}), 0);
}

void HeroInputManager::Update() {
  // Nothing moves until the window closes: one press inside it gives a walk, two give a jump. A
  // count of three or more matches neither branch in EvaluateTaps and does nothing.
  if (!TapCounting::WindowClosed(tapTimer, world().time.deltaTime, tapTimeout, tapInProgress)) return;
  EvaluateTaps();
  ResetTap();
}

void HeroInputManager::ResetTap() {
  TapCounting::Reset(tapCount, tapTimer, tapInProgress);
}

void HeroInputManager::EvaluateTaps() {
  // A new sensor for each evaluation keeps hits of an earlier tap out of TapWorksAControl.
  raycastSensor.emplace(100.f, -1);
  eng::Vec2 p = heroTouchPosition ? heroTouchPosition->ReadValue<eng::Vec2>() : eng::Vec2{};
  screenPosition = {p.x, p.y, 0};
  eng::Camera* camera = InputCamera();
  worldPosition = ScreenToWorld(camera, screenPosition);
  if (!camera) {
    eng::log::Warning(object().name + ": HeroInputManager: no main camera to cast the tap through");
    return;
  }
  raycastSensor->CastFromScreenPosition(screenPosition, *camera);
  // Needs the cast above, whose hits it reads. One control among them cancels the whole tap, even
  // if walkable ground was hit too.
  if ((tapCount == 1 || tapCount == 2) && TapWorksAControl()) {
    eng::log::Trace("Hero stays: the tap works a control");
    return;
  }
  if (tapCount == 1)
    raycastSensor->ProcessAllHits([this](const eng::RaycastHit2D& h, eng::Vec3 w) { SingleTap(h, w); }, worldPosition);
  else if (tapCount == 2)
    raycastSensor->ProcessAllHits([this](const eng::RaycastHit2D& h, eng::Vec3 w) { DoubleTap(h, w); }, worldPosition);
}

bool HeroInputManager::TapWorksAControl() const {
  // Creatures and puzzle pieces (tags "Interactive", "Fish", "HiveHex", ...) are walked to as before.
  static const std::string kControls[] = {"Switch", "Button", "Reset", "SpinningWheel", "Rotator"};
  // Without a sensor or a hit list there is no control to protect, so the tap goes on as an
  // ordinary one.
  if (!raycastSensor || !raycastSensor->raycastHits) return false;
  for (const eng::RaycastHit2D& hit : *raycastSensor->raycastHits) {
    if (!hit.collider) continue;
    const eng::Object& touched = hit.collider->object();
    for (const std::string& tag : kControls)
      if (touched.tag == tag) return true;
  }
  return false;
}

// A null object counts as not on the layer, so ground without a parent is treated as plain ground
// by the callers.
bool HeroInputManager::OnPlatformLayer(const eng::Object* o) const {
  return o && o->layer == world().content().LayerIndex("Platform");
}

void HeroInputManager::SingleTap(const eng::RaycastHit2D& hit, eng::Vec3 position) {
  const eng::Object& touched = hit.collider->object();
  eng::log::Trace("Hero walk tag: " + touched.tag);
  // This ground skips the platform test and leaves the companion where it is.
  if (touched.tag == "WalkOnly") {
    GameEvents::current()->HeroMoves(position);
    return;
  }
  if (touched.tag != "Walk") return;
  // Comes before the platform decision, so the bee is called back even when the walk is then
  // refused.
  CallCompanionBack();
  const eng::Object* parent = touched.parent();
  const auto trigger = HeroInputLinks::PlatformTriggerOf(parent);
  // Plain ground can be walked on without a trigger. A platform needs a trigger that allows
  // walking; a trigger that forbids it leads to a refusal, and a platform with no trigger ignores
  // the tap.
  if (!OnPlatformLayer(parent) || (trigger && trigger->isWalkOnPlatformAllowed)) {
    GameEvents::current()->HeroMoves(position);
    return;
  }
  if (!trigger || !Hero()) return;
  Refuse(WalkRefusal(*trigger, HeroInputLinks::FishPuzzleSolved(), HeroInputLinks::BeeReleased(),
                     HeroInputLinks::KeyOnActivator()));
}

void HeroInputManager::DoubleTap(const eng::RaycastHit2D& hit, eng::Vec3 position) {
  const eng::Object& touched = hit.collider->object();
  if (touched.tag == "WalkOnly") {
    // Walk-only ground lets the hero walk there but never jump.
    Refuse(HeroThought::WalkOnly);
    return;
  }
  if (touched.tag != "Walk") return;
  CallCompanionBack();
  const eng::Object* parent = touched.parent();
  // isOnPlatform is static, so the test can be made before any hero has been looked up.
  const JumpDecision decision = JumpTest(OnPlatformLayer(parent), HeroStateManager::isOnPlatform,
                                         HeroInputLinks::PlatformTriggerOf(parent), HeroInputLinks::KeyOnActivator(),
                                         HeroInputLinks::BeeReleased());
  if (!decision.jump) {
    // A decision may deny the jump without giving a reason; the tap is then dropped and the hero's
    // state is left alone.
    if (decision.refusal != HeroThought::None) Refuse(decision.refusal);
    return;
  }
  eng::log::Message("Hero can jump");
  SendJump(parent, position);
}

void HeroInputManager::SendJump(const eng::Object* platformParent, eng::Vec3 position) {
  float x = position.x;
  // On a platform with a body, the tapped x is replaced by the platform's own x plus one second of
  // travel and 0.2. At x 4 with velocity 1.5 the hero aims for 5.7; moving at -1.5 it aims for
  // 2.7. The tapped y is kept, and without a body so is the tapped x.
  if (OnPlatformLayer(platformParent))
    if (auto* body = platformParent->GetBehaviour<eng::Rigidbody2D>())
      x = platformParent->position().x + body->velocity().x + 0.2f;  // lead the moving platform
  GameEvents::current()->HeroJumps(eng::Vec3{x, position.y, 0});
}

// HasCompanion tells only that the link is installed, which matters because calling an empty
// std::function throws. The link itself checks whether the level holds a companion.
void HeroInputManager::CallCompanionBack() {
  // Levels without a companion have nothing to call back.
  if (HeroInputLinks::HasCompanion()) HeroInputLinks::callCompanionBack();
}

// Finds the picture for a refusal in one of two ways: from the controller's fields if the bubble
// object has that behaviour, else from an object found by the thought's name.
void HeroInputManager::Refuse(HeroThought thought) {
  HeroStateManager* hero = Hero();
  if (!hero) return;
  eng::Object* bubbles = hero->heroThoughtsController.get();
  eng::Object* reason = nullptr;
  if (auto* thoughts = bubbles ? bubbles->GetBehaviour<HeroThoughtsController>() : nullptr) {
    switch (thought) {
      case HeroThought::NeedToSolvePuzzle: reason = thoughts->needToSolvePuzzle.get(); break;
      case HeroThought::BeeCaged: reason = thoughts->beeCaged.get(); break;
      case HeroThought::HeroShouldJump: reason = thoughts->heroShouldJump.get(); break;
      case HeroThought::WalkOnly: reason = thoughts->walkOnly.get(); break;
      default: break;
    }
  } else if (bubbles) {
    reason = bubbles->Find(HeroThoughtName(thought));  // plain bubbles, named after their reason
  }
  // A missing picture is only logged; the hero still enters the nope state, with a null reason.
  if (!reason)
    eng::log::Warning(object().name + ": HeroInputManager: the hero's thought bubbles have no \"" +
                      HeroThoughtName(thought) + "\"");
  SetNopeState(reason);
}

void HeroInputManager::SetNopeState(eng::Object* nopeReason) {
  HeroStateManager* hero = Hero();
  if (!hero) return;
  // Stored before the switch so that the reason is already in place when the state is entered.
  hero->heroNopeReason = nopeReason;
  hero->SwitchState(hero->NopeState);
}

}  // namespace beehive
