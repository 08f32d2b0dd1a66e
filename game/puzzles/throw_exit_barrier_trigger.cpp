/*
 * Handles an object leaving through the exit: the blocker is hidden, and Exit looks up the wheel's
 * puzzle point and its slot in the points bar. If both exist, MoveCollectible swaps the world
 * token for an interface one and starts its tweens. These run on their own while Exit waits and
 * destroys the exiting object; the end of the spin raises the two events.
 */
#include "game/puzzles/throw_exit_barrier_trigger.h"

#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_events.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"
#include "game/puzzles/story_links.h"

namespace beehive {

ENG_REGISTER(ThrowExitBarrierTrigger)

void ThrowExitBarrierTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &ThrowExitBarrierTrigger::id);
  t.Add("exitingObject", &ThrowExitBarrierTrigger::exitingObject);
  t.Add("exitBlocker", &ThrowExitBarrierTrigger::exitBlocker);
  t.Add("exitingObjectLayer", &ThrowExitBarrierTrigger::exitingObjectLayer);
  t.Add("wheel", &ThrowExitBarrierTrigger::wheel);
  t.Add("puzzlePointCollectible", &ThrowExitBarrierTrigger::puzzlePointCollectible);
  t.Add("puzzlePointUICollectible", &ThrowExitBarrierTrigger::puzzlePointUICollectible);
  t.Add("puzzlePointMoveDuration", &ThrowExitBarrierTrigger::puzzlePointMoveDuration);
  t.Add("puzzlePointScaleDownTo", &ThrowExitBarrierTrigger::puzzlePointScaleDownTo);
}

void ThrowExitBarrierTrigger::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void ThrowExitBarrierTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !PassesLayerTest(other->object(), exitingObjectLayer)) return;
  if (exitBlocker) exitBlocker->SetActive(false);
  sequence_.Start(this, Exit());
}

eng::Sequence ThrowExitBarrierTrigger::Exit() {
  const std::optional<int> pointId = StoryLinks::WheelIdOf(wheel.get());
  eng::Object* slot = pointId ? StoryLinks::PuzzlePointSlot(*pointId) : nullptr;
  if (slot)
    if (eng::RectTransform* target = slot->GetBehaviour<eng::RectTransform>()) {
      eng::log::Message("uiTarget RecTransform: (" + std::to_string(target->anchoredPosition.x) + ", " +
                        std::to_string(target->anchoredPosition.y) + ")");
      MoveCollectible(*slot, *pointId);
    }
  co_await eng::WaitSeconds(kDestroyExitingObjectAfter);
  if (exitingObject) world().Destroy(exitingObject.get());
}

namespace {

// Moves an interface element so that its pivot sits on a screen point, through the screen transform
// the interface layout gives it (only elements that draw have one).
void PlaceAtScreenPoint(eng::World& world, eng::Object& element, eng::Vec2 screen) {
  auto* rect = element.GetBehaviour<eng::RectTransform>();
  if (!rect) return;
  for (const eng::UiElement& e : eng::CollectUi(world, eng::Camera::ScreenWidth(), eng::Camera::ScreenHeight())) {
    if (!e.graphic || &e.graphic->object() != &element) continue;
    const eng::Vec2 size = e.rect.size();
    const eng::Vec2 pivot{e.rect.min.x + rect->pivot.x * size.x, e.rect.min.y + rect->pivot.y * size.y};
    // The inverse transform brings the screen point into the layout's space, where the pivot is
    // known. With a left edge at 10, width 40 and pivot.x 0.5 the pivot is at 30; a wanted x of 50
    // shifts the element by 20.
    const eng::Vec2 wanted = e.toScreen.Inverse().Apply(screen);
    rect->anchoredPosition = rect->anchoredPosition + (wanted - pivot);
    return;
  }
}

}  // namespace

void ThrowExitBarrierTrigger::MoveCollectible(eng::Object& slot, int pointId) {
  eng::Object* bar = services::PuzzleUnlockPointsBtn();
  if (!puzzlePointCollectible || !bar || !puzzlePointUICollectible.IsSet()) return;
  // Exit has already found a RectTransform on this slot, so target is not tested here.
  const eng::RectTransform* target = slot.GetBehaviour<eng::RectTransform>();
  eng::Camera* camera = services::MainCamera();
  // Without a registered main camera, fall back on the tagged one; with neither, the token starts
  // where Instantiate put it.
  if (!camera)
    if (eng::Object* tagged = world().FindWithTag("MainCamera")) camera = tagged->GetBehaviour<eng::Camera>();
  eng::Object* token = world().Instantiate(puzzlePointUICollectible, {0, 0, 0}, 0, bar);
  if (!token) return;
  eng::RectTransform* tokenRect = token->GetBehaviour<eng::RectTransform>();
  // The world token's position must be read before it is destroyed below.
  if (camera) PlaceAtScreenPoint(world(), *token, camera->WorldToScreenPoint(puzzlePointCollectible->position()));
  world().Destroy(puzzlePointCollectible.get());
  // Cleared so that a later entry stops at the guard above and the point is not earned twice.
  puzzlePointCollectible = nullptr;

  const float duration = puzzlePointMoveDuration;
  // For a slot at x = 100 with width 40 the token lands at 100 - 1.5 * 40 = 40.
  const eng::Vec2 landing{target->anchoredPosition.x - kLandingOffsetWidths * target->sizeDelta.x,
                          target->anchoredPosition.y};
  if (tokenRect)
    eng::tween::To<eng::Vec2>(
        tokenRect, [tokenRect] { return tokenRect->anchoredPosition; },
        [tokenRect](eng::Vec2 p) { tokenRect->anchoredPosition = p; }, landing, duration)
        .SetEase(eng::Ease::InOutQuad);
  eng::tween::Scale(*token, puzzlePointScaleDownTo, duration).SetEase(eng::Ease::InOutQuad);
  eng::Ref<eng::Object> copy = token;
  const int escalatorId = id;
  // Relative, so 720 degrees means two whole turns from the token's own angle. The tweens share
  // one duration and easing, so the spin's end also marks the arrival.
  eng::tween::RotateLocal(*token, kSpinDegrees, duration, eng::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(eng::Ease::InOutQuad)
      .OnComplete([copy, pointId, escalatorId] {
        // The ids are captured by value, so the callback does not reach back into this trigger,
        // and both events go out even if the token is already gone.
        if (copy) copy->world().Destroy(copy.get());
        GameEvents::current()->PuzzlePointEarned(pointId);
        GameEvents::current()->EscalatorSwitchChange(escalatorId, true);
      });
}

}  // namespace beehive
