/*
 * Applies loaded companion records and carries the companion back to the hero's slot. A record
 * from the event hub sets the flags and position, then may go straight into a call back. The call
 * back runs as a sequence that waits, prepares the bee and starts a tween, whose completion
 * parents the companion to the slot. Sequence and tween are kept in members, so that detaching can
 * stop the call back at either stage.
 */
#include "game/companion/companion_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/companion/companion_bee_controller.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

ENG_REGISTER(CompanionManager)

void CompanionManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("companionID", &CompanionManager::companionID);
  t.Add("isCompanionActive", &CompanionManager::isCompanionActive);
  t.Add("isCompanionWithHero", &CompanionManager::isCompanionWithHero);
  t.Add("isCompanionStatic", &CompanionManager::isCompanionStatic);
  t.Add("heroStateManager", &CompanionManager::heroStateManager);
}

void CompanionManager::Awake() {
  current_ = this;
  // From creation on, so a record loaded while the companion is still hidden reaches it.
  GameEvents::current()->onCompanionDataUpdate.Subscribe(this, &CompanionManager::CompanionDataUpdate,
                                                         eng::Until::Destroyed);
}

void CompanionManager::Start() { Hero(); }

void CompanionManager::OnDestroy() {
  // The hub is tested for null here, unlike in Awake, so teardown also works when none is
  // registered.
  if (GameEvents* hub = GameEvents::registered())
    hub->onCompanionDataUpdate.Unsubscribe(this, &CompanionManager::CompanionDataUpdate);
}

std::string CompanionManager::StateName() const {
  if (!isCompanionActive) return "Inactive";
  if (isCompanionStatic) return "Parked";
  return isCompanionWithHero ? "WithHero" : "Away";
}

HeroStateManager* CompanionManager::Hero() {
  // An empty result is not final: the search runs again on the next call, so a hero created after
  // Start is still found.
  if (!heroStateManager) {
    if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();
    if (!heroStateManager) heroStateManager = world().FindObjectOfType<HeroStateManager>();
  }
  return heroStateManager.get();
}

eng::Object* CompanionManager::Slot() {
  HeroStateManager* hero = Hero();
  return hero ? hero->companionSlot.get() : nullptr;
}

void CompanionManager::CompanionDataUpdate(int id, const std::string& /*companionName*/, bool isActive,
                                           bool isWithHero, bool isStatic, eng::Vec3 companionCurrentPosition) {
  if (id != companionID) return;
  isCompanionActive = isActive;
  isCompanionWithHero = isWithHero;
  isCompanionStatic = isStatic;
  // The position is applied before the active check, so the record of an inactive companion still
  // moves the object.
  object().SetPosition(companionCurrentPosition);
  if (!isActive) return;
  // Activation has to come before the call back, which seats a hidden companion at once instead of
  // flying it.
  object().SetActive(true);
  if (!isCompanionStatic && isCompanionWithHero) ReturnCompanionToHero();
}

void CompanionManager::ReturnCompanionToHero() {
  if (setCompanionActionsAllowed) setCompanionActionsAllowed(false);
  // Set before the wait and the flight, so the state already reads as with the hero while the bee
  // is on its way.
  isCompanionWithHero = true;
  returnTween_.Kill();
  if (!object().activeInHierarchy()) {
    // A hidden companion runs no sequences: it takes its seat at once.
    returnSequence_.Stop();
    if (eng::Object* slot = Slot()) {
      object().SetPosition(slot->position());
      AttachCompanionToHero();
    }
    return;
  }
  returnSequence_.Start(this, ReturnSequence());
}

eng::Sequence CompanionManager::ReturnSequence() {
  co_await eng::WaitSeconds(kReturnDelay);
  if (auto* bee = object().GetBehaviour<CompanionBeeController>()) bee->ReturnBeeToHero();
  eng::Object* slot = Slot();
  if (!slot) {
    eng::log::Warning(object().name + ": CompanionManager: the hero has no companionSlot to return to");
    co_return;
  }
  // A new call back or the player taking control kills the flight: no seat then.
  returnTween_ = TweenToSlot(object(), *slot, kReturnDuration).OnComplete([this] { AttachCompanionToHero(); });
  // Awaiting the flight keeps the sequence running, so IsReturning() stays true until the tween
  // ends.
  co_await returnTween_;
}

eng::Tween CompanionManager::TweenToSlot(eng::Object& companion, eng::Object& slot, float duration) {
  // Both callbacks share this start point, and OnStart refreshes it in case the companion moved
  // before the tween began.
  auto from = std::make_shared<eng::Vec3>(companion.position());
  eng::Object* moved = &companion;
  eng::Ref<eng::Object> target(&slot);
  return eng::tween::Value(&companion, 0.f, 1.f, duration,
                           [moved, target, from](float t) {
                             // With from.x 2 and the slot at x 6, t 0.5 gives 4; if the slot has
                             // moved to 8 by t 1, the result is 8. A slot that is gone leaves the
                             // companion where it is.
                             if (target) moved->SetPosition(*from + (target->position() - *from) * t);
                           })
      .OnStart([moved, from] { *from = moved->position(); })
      .SetEase(eng::Ease::InOutQuad);
}

void CompanionManager::AttachCompanionToHero() {
  eng::Object* slot = Slot();
  if (!slot) return;
  object().SetParent(slot, true);
}

void CompanionManager::DetachCompanionFromHero() {
  // Taking control cancels a call back on its way: the bee stays where the player found it.
  returnSequence_.Stop();
  // Left running, the tween would parent the companion to the slot again when it completes.
  returnTween_.Kill();
  object().SetParent(nullptr, true);
  isCompanionWithHero = false;
}

}  // namespace beehive
