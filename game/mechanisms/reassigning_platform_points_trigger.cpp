/*
 * Hands an escalator controller a new pair of end points when an object passing the layer test
 * enters the trigger.
 */
#include "game/mechanisms/reassigning_platform_points_trigger.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "game/core/layer_test.h"
#include "game/mechanisms/escalator_top_bottom_controller.h"

namespace beehive {

ENG_REGISTER(ReassigningPlatformPointsTrigger)

void ReassigningPlatformPointsTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("topPoint", &ReassigningPlatformPointsTrigger::topPoint);
  t.Add("bottomPoint", &ReassigningPlatformPointsTrigger::bottomPoint);
  t.Add("enteringObjectLayer", &ReassigningPlatformPointsTrigger::enteringObjectLayer);
  t.Add("escalatorTopBottomController", &ReassigningPlatformPointsTrigger::escalatorTopBottomController);
}

void ReassigningPlatformPointsTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  // Logged before the layer test, so colliders that are then ignored show up too.
  eng::log::Message("EscalatorTopBottomController Collision entered " + other->object().name);
  if (!PassesLayerTest(other->object(), enteringObjectLayer)) return;
  if (!escalatorTopBottomController) {
    eng::log::Warning("EscalatorTopBottomController not found");
    return;
  }
  // Both points are overwritten, even by an unset one, and no exit handler here puts the old pair
  // back.
  escalatorTopBottomController->topPoint = topPoint;
  escalatorTopBottomController->bottomPoint = bottomPoint;
}

}  // namespace beehive
