/*
 * Fills the bridge area with copies of a pillar template, then raises the pillars in turn when the
 * bridge trigger is entered and lowers them in reverse order when it is left. Start measures the
 * sprites and places the copies; the two trigger handlers start the coroutines that play the
 * pillar animations and switch the walk collider. The static miniHiveAnimationAllowed is false
 * from entry to exit, and the interactives input reads it through the link set below.
 */
#include "game/puzzles/pillar_bridge_controller.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/interactives_input_links.h"
#include "game/puzzles/pillar_controller.h"

namespace beehive {

ENG_REGISTER(PillarBridgeController)

namespace {

// Time between two pillars starting to move.
constexpr float kPillarStagger = 0.2f;

// The interactives input asks the bridge before it lets a mini hive be dragged.
[[maybe_unused]] const bool kLinked = [] {
  InteractivesInputLinks::miniHiveAnimationAllowed = [] { return PillarBridgeController::miniHiveAnimationAllowed; };
  return true;
}();

// World-space width, or 0 if the object, its sprite or its bounds are missing.
float SpriteWidth(const eng::Object* o) {
  const auto* sprite = o ? o->GetBehaviour<eng::SpriteRenderer>() : nullptr;
  eng::Vec2 min, max;
  if (!sprite || !sprite->WorldBounds(min, max)) return 0;
  return max.x - min.x;
}

}  // namespace

void PillarBridgeController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("pillarBridgeGateBlocker", &PillarBridgeController::pillarBridgeGateBlocker);
  t.Add("pillarBridgeJumpBlockers", &PillarBridgeController::pillarBridgeJumpBlockers);
  t.Add("distanceBetweenPillars", &PillarBridgeController::distanceBetweenPillars);
  t.Add("pillarContainer", &PillarBridgeController::pillarContainer);
  t.Add("pillarBridgeArea", &PillarBridgeController::pillarBridgeArea);
  t.Add("pillarBridgeWalkCollider", &PillarBridgeController::pillarBridgeWalkCollider);
  t.Add("timeToActivateWalkCollider", &PillarBridgeController::timeToActivateWalkCollider);
}

// An area 10 wide with spacing 1.5 and width 0.5 gives 20 / 2 = 10; a quotient of 2.5 becomes 2
// and 3.5 becomes 4. The divisor must not be 0, which Start checks before calling.
int PillarBridgeController::NumberOfPillars(float areaWidth, float spacing, float width) {
  // nearbyint rounds in the default mode: to nearest, halves to even.
  return static_cast<int>(std::nearbyint(2 * areaWidth / (spacing + width)));
}

void PillarBridgeController::Awake() {
  // The flag is static, so a level left in mid-crossing would otherwise hand a false value to the
  // next.
  miniHiveAnimationAllowed = true;
}

void PillarBridgeController::Start() {
  miniHiveAnimationAllowed = true;
  GameEvents* hub = GameEvents::current();
  // Subscribed before the checks below, so the handlers also run when a part is missing and have
  // to test for it themselves.
  hub->onPillarBridgeTriggerEnter.Subscribe(this, &PillarBridgeController::OnPillarBridgeTriggerEnter);
  hub->onPillarBridgeTriggerExit.Subscribe(this, &PillarBridgeController::OnPillarBridgeTriggerExit);
  if (eng::Object* hero = services::LevelHero()) heroStateManager = hero->GetBehaviour<HeroStateManager>();

  // The bridge expects its container, template, area and walkway; a scene without them is a
  // authoring fault, named here rather than crashing the level.
  if (!pillarContainer || !pillarBridgeArea || !pillarBridgeWalkCollider) {
    eng::log::Error("PillarBridgeController on '" + object().name +
                    "': pillarContainer, pillarBridgeArea and pillarBridgeWalkCollider must be set");
    return;
  }
  if (auto* holder = pillarContainer->GetBehaviour<PillarController>()) pillar = holder->pillar;
  if (!pillar) {
    eng::log::Error("PillarBridgeController on '" + object().name + "': no pillar template (PillarController.pillar)");
    return;
  }

  pillarAreaWidth = SpriteWidth(pillarBridgeArea.get());
  const auto& parts = pillar->children();
  pillarWidth = parts.empty() ? 0 : SpriteWidth(parts.front());
  numberOfPillars = (distanceBetweenPillars + pillarWidth) > 0
                        ? NumberOfPillars(pillarAreaWidth, distanceBetweenPillars, pillarWidth)
                        : 0;

  const eng::Vec3 origin = object().position();
  // With origin x 0, spacing 2 and a count of 10, nine clones stand at 0.5, 2.5, 4.5 and so on;
  // the spacing runs from position to position, not edge to edge.
  float x = origin.x + 0.25f * distanceBetweenPillars;
  for (int i = 0; i < numberOfPillars - 1; ++i) {
    world().Clone(*pillar, eng::Vec3{x, origin.y, origin.z}, 0, pillarContainer.get());
    x += distanceBetweenPillars;
  }
  pillarBridgeWalkCollider->SetActive(false);
}

// Returns a copy of the child list, so the coroutines do not walk the live one across their waits.
std::vector<eng::Ref<eng::Object>> PillarBridgeController::Pillars() const {
  std::vector<eng::Ref<eng::Object>> out;
  if (!pillarContainer) return out;
  for (eng::Object* c : pillarContainer->children()) out.emplace_back(c);
  return out;
}

void PillarBridgeController::PlayOn(eng::Object& pillarObject, const char* state) {
  eng::Animator* animator = pillarObject.GetBehaviourInChildren<eng::Animator>(true);
  if (!animator) return;
  pillarAnimator = animator;
  // PillarAnimationController sets the speed to 0 when a clip reports its end, and at 0 the new
  // state would not advance.
  animator->speed = 1;
  animator->Play(state, 0);
}

void PillarBridgeController::SetJumpBlockersActive(bool active) {
  for (auto& blocker : pillarBridgeJumpBlockers)
    if (blocker) blocker->SetActive(active);
}

void PillarBridgeController::OnPillarBridgeTriggerEnter(int) {
  if (heroStateManager) heroStateManager->isOnBridge = true;
  miniHiveAnimationAllowed = false;
  sequence_.Start(this, RiseSequence());
}

void PillarBridgeController::OnPillarBridgeTriggerExit(int) {
  if (heroStateManager) heroStateManager->isOnBridge = false;
  // The blockers return at once, before the sinking starts to take the ground away.
  SetJumpBlockersActive(true);
  miniHiveAnimationAllowed = true;
  sequence_.Start(this, SinkSequence());
  if (pillarBridgeGateBlocker) pillarBridgeGateBlocker->SetActive(true);
}

eng::Sequence PillarBridgeController::RiseSequence() {
  for (auto& p : Pillars()) {
    if (p) PlayOn(*p, "PillarUp");
    co_await eng::WaitSeconds(kPillarStagger);
  }
  // Five pillars take 5 * 0.2 = 1 s before this extra wait begins.
  co_await eng::WaitSeconds(timeToActivateWalkCollider);
  if (pillarBridgeWalkCollider) pillarBridgeWalkCollider->SetActive(true);
  // The barriers over the gap go only once there is ground across it: a tap on the far side while the
  // pillars still rise would walk the hero into the water.
  SetJumpBlockersActive(false);
}

eng::Sequence PillarBridgeController::SinkSequence() {
  // Goes first so that the walkway is gone before the first pillar starts to sink.
  if (pillarBridgeWalkCollider) pillarBridgeWalkCollider->SetActive(false);
  auto pillars = Pillars();
  for (auto it = pillars.rbegin(); it != pillars.rend(); ++it) {
    if (*it) PlayOn(**it, "PillarDown");
    co_await eng::WaitSeconds(kPillarStagger);
  }
}

}  // namespace beehive
