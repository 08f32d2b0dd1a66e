/*
 * Parks the companion bee in a jar when it enters the area and frees it when it leaves. The entry
 * handler filters by layer, starts the roll and the sound at once and remembers which object came
 * in; Park then runs over time, hiding that object, swapping the jars, showing the effect and
 * finally holding the companion still and handing input to the hero. The exit handler lifts that
 * hold, so isCompanionStatic is the state the two share.
 */
#include "game/puzzles/bee_spot_to_stay_trigger.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "game/audio/sfx_manager.h"
#include "game/companion/companion_bee_controller.h"
#include "game/companion/companion_manager.h"
#include "game/companion/find_level_companion.h"
#include "game/core/game_events.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"
#include "game/input/companion_input_manager.h"
#include "game/input/hero_input_links.h"

namespace beehive {

ENG_REGISTER(BeeSpotToStayTrigger)

void BeeSpotToStayTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("companionLayerMask", &BeeSpotToStayTrigger::companionLayerMask);
  t.Add("jarEmpty", &BeeSpotToStayTrigger::jarEmpty);
  t.Add("jarFilled", &BeeSpotToStayTrigger::jarFilled);
  t.Add("vfxBeeActivates", &BeeSpotToStayTrigger::vfxBeeActivates);
  t.Add("disableControlsTopPanel", &BeeSpotToStayTrigger::disableControlsTopPanel);
  t.Add("rovedSfxName", &BeeSpotToStayTrigger::rovedSfxName);
  t.Add("volume", &BeeSpotToStayTrigger::volume);
  t.Add("pitch", &BeeSpotToStayTrigger::pitch);
}

void BeeSpotToStayTrigger::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void BeeSpotToStayTrigger::Start() {
  sfxManager = services::Sfx();
  companionManager = Manager();
  if (jarFilled) jarFilled->SetActive(false);
}

// Returns null when no companion with a manager is found, so callers check the result on each use.
CompanionManager* BeeSpotToStayTrigger::Manager() {
  if (!companionManager)
    if (eng::Object* companion = FindLevelCompanion(world())) companionManager = companion->GetBehaviour<CompanionManager>();
  return companionManager.get();
}

void BeeSpotToStayTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), companionLayerMask)) return;
  // The toggle switch shows the released bee where it was parked, inside this area: it must fly home, not
  // park again.
  if (HeroInputLinks::BeeReleased()) return;
  // The collider may sit on a child of the bee, so the controller is sought up the parents;
  // without one, the collider's own object is what gets hidden.
  CompanionBeeController* bee = other->object().GetBehaviourInParent<CompanionBeeController>();
  beeTransform = bee ? &bee->object() : &other->object();
  if (bee) bee->StartBeeRolling();
  if (sfxManager) sfxManager->PlayRovedSFX(rovedSfxName, volume, pitch);
  if (disableControlsTopPanel) GameEvents::current()->ControlActivatorsPanelEnabled(false);
  sequence_.Start(this, Park());
}

// The waits add up: the bee vanishes 0.5 seconds after entry, which leaves the roll time to be
// seen, and the effect, the static flag and the switch to the hero follow 0.2 seconds later, at
// about 0.7.
eng::Sequence BeeSpotToStayTrigger::Park() {
  co_await eng::WaitSeconds(kHideBeeAfter);
  if (beeTransform) beeTransform->SetActive(false);
  if (jarEmpty) jarEmpty->SetActive(false);
  if (jarFilled) jarFilled->SetActive(true);
  co_await eng::WaitSeconds(kEffectAfter);
  if (vfxBeeActivates) {
    vfxBeeActivates->SetActive(true);
    if (auto* effect = vfxBeeActivates->GetBehaviourInChildren<eng::ParticleSystem>(true)) effect->Play();
  }
  eng::log::Message("Bee inside jar");
  if (CompanionManager* manager = Manager()) manager->isCompanionStatic = true;
  if (CompanionInputManager* input = CompanionInputManager::instance()) input->SwitchToHero();
}

// There is no BeeReleased test here as there is on entry, so a released bee leaving the area still
// gets its static flag cleared.
void BeeSpotToStayTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  eng::log::Message("Bee collides");
  if (!other || !PassesLayerTest(other->object(), companionLayerMask)) return;
  if (vfxBeeActivates) vfxBeeActivates->SetActive(false);
  if (CompanionInputManager* input = CompanionInputManager::instance()) input->isCompanionActionsAllowed = true;
  if (CompanionManager* manager = Manager()) manager->isCompanionStatic = false;
}

}  // namespace beehive
