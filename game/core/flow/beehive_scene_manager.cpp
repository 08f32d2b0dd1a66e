/*
 * Keeps a single level manager and offers its gate flag and gate objects through the service
 * slots. The slots are filled during static initialisation and look the instance up on each call,
 * so the object slots return null while there is no manager.
 */
#include "game/core/flow/beehive_scene_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/game_events.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(BeehiveSceneManager)

namespace {
[[maybe_unused]] const bool kServices = [] {
  ServiceSlots& s = Services();
  s.gatePuzzleSolved = [] { return &BeehiveSceneManager::isGatePuzzleSolved; };
  s.gateOpener = []() -> GateOpenerController* {
    BeehiveSceneManager* level = BeehiveSceneManager::instance();
    return level ? level->gateOpenerController.get() : nullptr;
  };
  s.rotatorHandle = []() -> eng::Object* {
    BeehiveSceneManager* level = BeehiveSceneManager::instance();
    return level ? level->rotatorHandle.get() : nullptr;
  };
  return true;
}();
}  // namespace

void BeehiveSceneManager::Awake() {
  if (instance_ && instance_.get() != this) {
    world().Destroy(&object());
    return;
  }
  instance_ = this;
}

void BeehiveSceneManager::Start() {
  // A duplicate that still gets here must not reset the shared flag or subscribe.
  if (instance_.get() != this) return;
  isGatePuzzleSolved = false;
  if (rotatorHandle) rotatorHandle->SetActive(false);
  if (GameEvents* hub = GameEvents::current())
    hub->onGatePuzzleSolved.Subscribe(this, &BeehiveSceneManager::GatePuzzleSolved, eng::Until::Destroyed);
}

void BeehiveSceneManager::GatePuzzleSolved(bool isSolved) {
  // The flag latches: an event carrying false leaves an earlier true in place.
  if (isSolved) isGatePuzzleSolved = true;
}

}  // namespace beehive
