/*
 * Opens the top of the hive once and sends the companion bee into it. The entry handler shows the
 * opening, takes the bee off the hero, marks the companion inactive and static, and hands it to
 * StartFlight, which moves it with a tween. The sound, the hiding of the bee and the disabling of
 * the panel wait for the tween to complete, while isBeehiveOpen is set at once and so blocks a
 * second entry during the flight.
 */
#include "game/puzzles/beehive_top_opening_trigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_manager.h"
#include "game/companion/companion_bee_controller.h"
#include "game/companion/companion_manager.h"
#include "game/companion/find_level_companion.h"
#include "game/core/game_events.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(BeehiveTopOpeningTrigger)

void BeehiveTopOpeningTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("openingMask", &BeehiveTopOpeningTrigger::openingMask);
  t.Add("triggerActivatorLayerMask", &BeehiveTopOpeningTrigger::triggerActivatorLayerMask);
  t.Add("clickBlocker", &BeehiveTopOpeningTrigger::clickBlocker);
  t.Add("sfxName", &BeehiveTopOpeningTrigger::sfxName);
  t.Add("volume", &BeehiveTopOpeningTrigger::volume);
  t.Add("pitch", &BeehiveTopOpeningTrigger::pitch);
  t.Add("isBeehiveOpen", &BeehiveTopOpeningTrigger::isBeehiveOpen);
}

void BeehiveTopOpeningTrigger::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void BeehiveTopOpeningTrigger::Start() {
  sfxManager = services::Sfx();
  companion = Companion();
}

CompanionManager* BeehiveTopOpeningTrigger::Companion() {
  if (!companion)
    if (eng::Object* object = FindLevelCompanion(world())) companion = object->GetBehaviour<CompanionManager>();
  return companion.get();
}

void BeehiveTopOpeningTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (isBeehiveOpen || !other || !PassesLayerTest(other->object(), triggerActivatorLayerMask)) return;
  if (openingMask) openingMask->SetActive(true);
  // Without a companion the opening still shows and still counts as open, but no flight runs and
  // nothing of its completion happens.
  if (CompanionManager* manager = Companion()) {
    manager->DetachCompanionFromHero();
    manager->isCompanionActive = false;
    manager->isCompanionWithHero = false;
    manager->isCompanionStatic = true;
    StartFlight(*manager);
  }
  if (clickBlocker) clickBlocker->SetActive(true);
  isBeehiveOpen = true;
}

void BeehiveTopOpeningTrigger::StartFlight(CompanionManager& manager) {
  eng::Object& bee = manager.object();
  if (auto* controller = bee.GetBehaviour<CompanionBeeController>()) controller->StartTurningBeeToBall();
  const eng::Vec3 start = bee.position();
  // With no opening assigned, the bee makes its arc from where it is and ends 0.3 above its start.
  const eng::Vec3 target = openingMask ? openingMask->position() : start;
  const eng::Vec3 end{target.x, target.y + kAboveOpening, 0};
  eng::Object* beeObject = &bee;
  flight_ = eng::tween::Value(&bee, 0.0f, 1.0f, kFlightSeconds,
                              [beeObject, start, end](float t) {
                                const float c = std::clamp(t, 0.0f, 1.0f);
                                eng::Vec3 p = start + (end - start) * c;
                                // The sine is 0 at both ends and 1 halfway, so the arc leaves
                                // start and end untouched. From (0, 0) to (4, 2.3), t = 0.5 gives
                                // (2, 1.15) on the straight line and (2, 2.15) with the arc. The
                                // cubic ease-in delays that point: half a second into the flight,
                                // t is only 0.125.
                                p.y += kArcHeight * std::sin(3.1415927f * t);
                                beeObject->SetPosition(p);
                              })
                .SetEase(eng::Ease::InCubic);
  // The completion handler gets its own copies instead of this, so it does not reach back into the
  // trigger when the flight ends.
  eng::Ref<eng::Object> beeRef = &bee;
  eng::Ref<SFXManager> sfx = sfxManager;
  const PuzzleActionsSFX sound = sfxName;
  const float v = volume, p = pitch;
  flight_.OnComplete([beeRef, sfx, sound, v, p] {
    if (sfx) sfx->PlayPuzzleActionsSFX(sound, v, p);
    if (beeRef) beeRef->SetActive(false);
    eng::log::Message("Panel should disable");
    GameEvents::current()->ControlActivatorsPanelEnabled(false);
  });
}

}  // namespace beehive
