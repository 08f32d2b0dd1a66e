/*
 * Counts presses on the Companion map and, once Update finds the tap window closed, casts a single
 * tap into the scene and turns what it hits into bee commands chosen by tag. The flag
 * isCompanionActionsAllowed ties the parts together: a tap on the bee sets it, flying and slot
 * moves require it, and calling the bee back clears it. Static links set up at load let the hero
 * input and the interactives reach the companion through function objects. Awake has to obtain
 * playerInput before Start can subscribe to its actions.
 */
#include "game/input/companion_input_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_action_map.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/input/hero_input_links.h"
#include "game/input/input_manager.h"
#include "game/input/interactives_input_links.h"
#include "game/input/tap_counting.h"

namespace beehive {

ENG_REGISTER(CompanionInputManager)

namespace {

// The level's companion manager: the level scene manager's companion, else one placed in the scenes.
CompanionManager* LevelCompanionManager() {
  // Asking the input manager first reuses its cached reference; the lookups below serve when no
  // such manager is registered.
  if (CompanionInputManager* input = CompanionInputManager::instance())
    if (input->FindCompanion()) return input->companionManager.get();
  if (eng::Object* companion = services::LevelCompanion())
    if (auto* manager = companion->GetBehaviour<CompanionManager>()) return manager;
  return CompanionManager::Current();
}

// The initialiser runs during static initialisation, so the lambdas look the manager up on each
// call instead of capturing one. The bool exists just to make that code run.
[[maybe_unused]] const bool kLinks = [] {
  CompanionManager::setCompanionActionsAllowed = [](bool allowed) {
    if (CompanionInputManager* input = CompanionInputManager::instance()) input->isCompanionActionsAllowed = allowed;
  };
  // Walking the hero away takes the bee's taps off and calls it back when it is away, active and free.
  HeroInputLinks::callCompanionBack = [] {
    CompanionManager* companion = LevelCompanionManager();
    if (!companion) return;  // a level without a companion has nothing to call back
    // Permission is withdrawn even if the bee is already with the hero or static. Fly taps are
    // then ignored until it is granted again, for example by a tap on the bee.
    if (CompanionInputManager* input = CompanionInputManager::instance()) input->isCompanionActionsAllowed = false;
    if (companion->isCompanionActive && !companion->isCompanionWithHero && !companion->isCompanionStatic)
      companion->ReturnCompanionToHero();
  };
  InteractivesInputLinks::isCompanionStatic = [] {
    CompanionManager* companion = LevelCompanionManager();
    return companion && companion->isCompanionStatic;
  };
  return true;
}();

}  // namespace

void CompanionInputManager::Awake() {
  Singleton<CompanionInputManager>::Awake();
  if (!IsRegisteredInstance()) return;
  playerInput = InputManager::playerInput;
  // Covers both a missing and a disposed PlayerInput. Resetting the pointer keeps ActionsAlive
  // false, so Start and OnDisable leave the null action pointers alone.
  if (!ActionsAlive()) {
    eng::log::Error(object().name + ": CompanionInputManager.playerInput: no InputManager created before it");
    playerInput.reset();
    return;
  }
  companionTouchPosition = &playerInput->Companion().CompanionTouchPosition();
  companionTouchPress = &playerInput->Companion().CompanionTouchPress();
}

void CompanionInputManager::Start() {
  if (!IsRegisteredInstance()) return;
  // Both calls are made just to fill the cached references; a miss is harmless here because later
  // users repeat the lookup.
  Hero();
  FindCompanion();
  // Subscribed ahead of the ActionsAlive test, so it works without touch input. Unlike the touch
  // handlers it outlives a disable, and OnDestroy removes it.
  GameEvents::current()->onActionMapChange.Subscribe(this, &CompanionInputManager::ActionMapChange,
                                                     eng::Until::Destroyed);
  if (!ActionsAlive()) return;
  companionTouchPosition->Enable();
  // Both handlers end when this manager is disabled.
  companionTouchPress->started.Subscribe(this, [](const eng::CallbackContext&) {});
  companionTouchPress->performed.Subscribe(this, &CompanionInputManager::TouchPerformed);
  companionTouchPress->Enable();
  raycastSensor.emplace(100.f, -1);
}

void CompanionInputManager::OnDisable() {
  if (!ActionsAlive() || !companionTouchPress) return;
  companionTouchPosition->Disable();
  companionTouchPress->Disable();
}

void CompanionInputManager::OnDestroy() {
  // At teardown the hub may already be gone, so the registered one is tested for null.
  if (GameEvents* hub = GameEvents::registered())
    hub->onActionMapChange.Unsubscribe(this, &CompanionInputManager::ActionMapChange);
}

HeroStateManager* CompanionInputManager::Hero() {
  if (!heroStateManager) {
    if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();
    if (!heroStateManager) heroStateManager = world().FindObjectOfType<HeroStateManager>();
  }
  return heroStateManager.get();
}

bool CompanionInputManager::FindCompanion() {
  if (!companionManager) {
    eng::Object* companion = services::LevelCompanion();
    if (companion) companionManager = companion->GetBehaviour<CompanionManager>();
    if (!companionManager) companionManager = CompanionManager::Current();
  }
  // Looked up apart from the manager, so a bee controller that was not found the first time is
  // searched for again on the next call.
  if (companionManager && !companionBee) companionBee = companionManager->object().GetBehaviour<CompanionBeeController>();
  return static_cast<bool>(companionManager);
}

bool CompanionInputManager::InteractionAllowed() {
  bool* allowed = services::GameInteractionAllowed();
  // A null pointer means there is no UI to grant interaction, which counts as a refusal; the flag
  // limits the warning to one.
  if (!allowed) {
    if (!warnedNoUi_)
      eng::log::Warning(object().name + ": CompanionInputManager: no UIManager, so touches are not taken");
    warnedNoUi_ = true;
    return false;
  }
  return *allowed;
}

void CompanionInputManager::TouchPerformed(const eng::CallbackContext&) {
  eng::log::Message("Companion touch press performed");
  if (!InteractionAllowed()) return;
  TapCounting::Press(tapCount, tapInProgress);
}

void CompanionInputManager::Update() {
  // A single tap can be told from a double one only when the window (0.3 seconds by default) has
  // closed. The reset comes last because EvaluateTaps reads tapCount.
  if (!TapCounting::WindowClosed(tapTimer, world().time.deltaTime, tapTimeout, tapInProgress)) return;
  EvaluateTaps();
  ResetTap();
}

void CompanionInputManager::ResetTap() { TapCounting::Reset(tapCount, tapTimer, tapInProgress); }

void CompanionInputManager::EvaluateTaps() {
  raycastSensor.emplace(100.f, -1);
  const eng::Vec2 p = companionTouchPosition ? companionTouchPosition->ReadValue<eng::Vec2>() : eng::Vec2{};
  screenPosition = {p.x, p.y, 0};
  eng::Camera* camera = InputCamera();
  worldPosition = ScreenToWorld(camera, screenPosition);
  worldPosition.z = 0;
  // A double tap is the hero's and the interactives' business, never the bee's.
  if (tapCount != 1 || !camera) return;
  raycastSensor->CastFromScreenPosition(screenPosition, *camera);
  raycastSensor->ProcessAllHits([this](const eng::RaycastHit2D& h, eng::Vec3 w) { SingleTap(h, w); }, worldPosition);
  eng::log::Message("Companion Input Manager SingleTap");
}

void CompanionInputManager::SingleTap(const eng::RaycastHit2D& hit, eng::Vec3 position) {
  eng::Object& touched = hit.collider->object();
  // Has to precede the name lookup and the Parked tests below, since companionManager is
  // dereferenced right after it.
  if (!FindCompanion()) return;  // no companion in this level: nothing to steer
  const std::string& beeName = companionManager->object().name;
  if (touched.tag == "Companion") {
    // A bee already under control ignores further taps, so it is not detached twice for one grant
    // of permission.
    if (isCompanionActionsAllowed || Parked()) return;
    isCompanionActionsAllowed = true;
    companionManager->DetachCompanionFromHero();
    if (touched.name == beeName && companionBee) companionBee->ActivateBee();
  } else if (touched.tag == "Fly") {
    eng::log::Message("Fly tag clicked");
    if (!isCompanionActionsAllowed || Parked()) return;
    // The name decides only whether the bee flies; the secondary tap is passed on to the
    // interactives either way.
    if (activeCompanionName == beeName && companionBee) companionBee->BeeFly(position);
    InteractivesInputLinks::HandleSecondaryTap(position);
  } else if (touched.tag == "CompanionSlot") {
    // A slot takes the bee only if the slot's object carries the same name as the bee's object.
    if (!isCompanionActionsAllowed || Parked() || touched.name != beeName) return;
    eng::tween::Move(companionManager->object(), touched.position(), 1.f);
  }
}

// The three steps have separate conditions: the click event needs permission and a bee, the poke
// needs a hero, and the map change needs live actions. One being skipped does not stop the others.
void CompanionInputManager::SwitchToHero() {
  if (isCompanionActionsAllowed && companionBee) GameEvents::current()->CompanionClick(companionBee->id);
  if (HeroStateManager* hero = Hero()) hero->SetHeroCurrentAnimationState(HeroAnimationStates::Poke);
  if (ActionsAlive()) GameEvents::current()->ActionMapChange(&playerInput->Hero().Get(), "Hero");
}

void CompanionInputManager::ActionMapChange(eng::InputActionMap* map, const std::string& /*clickedTag*/) {
  eng::log::Message("playerInput.currentActionMap inside Companion class = " + (map ? map->name() : std::string()));
}

}  // namespace beehive
