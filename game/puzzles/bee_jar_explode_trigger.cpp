/*
 * Frees the companion bee when the hero enters the trigger, and retires the jar when a loaded
 * companion record is already active. Entering hides the jar, activates the companion at the
 * trigger's position and stores its name as the active companion; leaving sends it to the hero, at
 * once or within the timed popup sequence, and the trigger goes off. Companion and Manager find
 * the bee on demand, so the load callback does not depend on Start having run.
 */
#include "game/puzzles/bee_jar_explode_trigger.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "game/audio/sfx_manager.h"
#include "game/companion/companion_manager.h"
#include "game/companion/find_level_companion.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/companion_input_manager.h"
#include "game/puzzles/story_links.h"

namespace beehive {

ENG_REGISTER(BeeJarExplodeTrigger)

void BeeJarExplodeTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("explosionVFX", &BeeJarExplodeTrigger::explosionVFX);
  t.Add("jar", &BeeJarExplodeTrigger::jar);
  t.Add("displayPopup", &BeeJarExplodeTrigger::displayPopup);
  t.Add("sfxName", &BeeJarExplodeTrigger::sfxName);
  t.Add("volume", &BeeJarExplodeTrigger::volume);
  t.Add("pitch", &BeeJarExplodeTrigger::pitch);
}

void BeeJarExplodeTrigger::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void BeeJarExplodeTrigger::Awake() {
  // From creation on: the level loads the companion file before the first frame of its objects is over.
  if (GameEvents* hub = GameEvents::current())
    hub->onCompanionDataUpdate.Subscribe(this, &BeeJarExplodeTrigger::CompanionDataLoaded, eng::Until::Destroyed);
}

void BeeJarExplodeTrigger::OnDestroy() {
  if (GameEvents* hub = GameEvents::registered())
    hub->onCompanionDataUpdate.Unsubscribe(this, &BeeJarExplodeTrigger::CompanionDataLoaded);
}

void BeeJarExplodeTrigger::CompanionDataLoaded(int id, const std::string& /*companionName*/, bool isActive,
                                               bool /*isWithHero*/, bool /*isStatic*/, eng::Vec3 /*position*/) {
  // An inactive record means the bee is still in the jar, so the trigger stays ready.
  if (!isActive) return;
  // With a manager at hand, records of other companions are passed over; with none there is no id
  // to compare, and an active record is taken as this bee's.
  if (CompanionManager* manager = Manager(); manager && manager->companionID != id) return;
  // The bee was let out before this continue: the jar stays broken, and walking past it frees nothing.
  eng::log::Message("Bee jar: the bee is already free; the jar stays broken");
  // No effect or sound here, unlike in OnTriggerEnter2D: the jar was broken in an earlier session.
  if (jar) jar->SetActive(false);
  object().SetActive(false);
}

void BeeJarExplodeTrigger::Start() {
  sfxManager = services::Sfx();
  if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();
  companionBee = Companion();
}

eng::Object* BeeJarExplodeTrigger::Companion() {
  // An empty result is not final: the search is repeated on each call until the level has a
  // companion.
  if (!companionBee) companionBee = FindLevelCompanion(world());
  return companionBee.get();
}

CompanionManager* BeeJarExplodeTrigger::Manager() {
  eng::Object* companion = Companion();
  return companion ? companion->GetBehaviour<CompanionManager>() : nullptr;
}

void BeeJarExplodeTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !other->object().CompareTag("Hero")) return;
  // The hero may come in straight off a platform: the jar is solid ground again.
  HeroStateManager::isOnPlatform = false;
  if (explosionVFX.IsSet()) world().Instantiate(explosionVFX, object().position(), 0);
  if (sfxManager) sfxManager->PlayMiscSFX(sfxName, volume, pitch);
  if (jar) jar->SetActive(false);
  if (eng::Object* companion = Companion()) {
    // The bee may be inactive until now, and it appears where the trigger stands, not where the
    // level placed it.
    companion->SetActive(true);
    companion->SetPosition(object().position());
    if (CompanionManager* manager = companion->GetBehaviour<CompanionManager>()) manager->isCompanionActive = true;
    CompanionInputManager::activeCompanionName = companion->name;
  }
  GameEvents::current()->ControlActivatorsPanelEnabled(true);
}

void BeeJarExplodeTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other) return;
  // Without the popup there is nothing to wait for, so the bee is sent off and the trigger goes
  // off within this call; otherwise the trigger stays on until PopupSequence ends.
  if (!displayPopup) {
    if (CompanionManager* manager = Manager()) {
      manager->ReturnCompanionToHero();
      manager->isCompanionStatic = false;
    }
    object().SetActive(false);
    return;
  }
  if (!other->object().CompareTag("Hero")) return;
  popupSequence_.Start(this, PopupSequence());
}

eng::Sequence BeeJarExplodeTrigger::PopupSequence() {
  // The waits add up: the bee returns 0.1 seconds after the hero leaves, the popup shows at 0.6
  // and the trigger goes off at 1.6.
  co_await eng::WaitSeconds(kReturnAfter);
  // Looked up after the wait rather than carried across it, so a companion that is gone by then is
  // simply skipped.
  if (CompanionManager* manager = Manager()) manager->ReturnCompanionToHero();
  co_await eng::WaitSeconds(kPopupAfter);
  StoryLinks::DisplayInfoPopUp();
  co_await eng::WaitSeconds(kSwitchOffAfter);
  object().SetActive(false);
}

}  // namespace beehive
