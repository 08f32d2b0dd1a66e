/*
 * Carries out the movement that DragController only computes. Each physics step reads the
 * controller's newPosition and isDragEnd, then either eases the piece towards the target or, at an
 * end, sets isDragEnd so that both classes ignore the rest of the drag.
 */
#include "game/puzzles/drag_between_points_behaviour.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"

namespace beehive {

ENG_REGISTER(DragBetweenPointsBehaviour)

void DragBetweenPointsBehaviour::Start() {
  // Without a sprite the width stays 0 and the piece's centre may travel right up to the markers.
  if (auto* sprite = object().GetBehaviour<eng::SpriteRenderer>()) objWidth_ = sprite->size.x;
  if (!pointLeft || !pointRight)
    eng::log::Error(object().name + ": DragBetweenPointsBehaviour.pointLeft/pointRight: end marker not set");
  if (!dragController) eng::log::Error(object().name + ": DragBetweenPointsBehaviour.dragController: not set");
}

void DragBetweenPointsBehaviour::FixedUpdate() {
  if (!dragController || !pointLeft || !pointRight || dragController->isDragEnd) return;
  eng::Object& piece = object();
  const eng::Vec3 p = piece.localPosition();
  const float left = pointLeft->localPosition().x, right = pointRight->localPosition().x;
  const float half = 0.5f * objWidth_;
  // Half the width is kept free on each side: with markers at -5 and 5 and a width of 2, the piece
  // moves while -4 < x < 4.
  if (left + half < p.x && p.x < right - half) {
    // The clamp keeps a high speed from overshooting the target. A speed of 10 with a step of 0.02
    // s covers a fifth of the remaining distance.
    const float t = std::clamp(dragController->dragSpeed * world().time.fixedDeltaTime, 0.f, 1.f);
    piece.SetLocalPosition(eng::Vec3::Lerp(p, dragController->newPosition, t));
    return;
  }
  // At an end: back inside by a nudge, and the finger has to start a new drag.
  if (eng::Vec3::Distance(piece.localPosition(), pointLeft->localPosition()) <= 1.1f) {
    const eng::Vec3 q = piece.localPosition();
    piece.SetLocalPosition({q.x + 0.1f, q.y, 0});
  }
  if (eng::Vec3::Distance(piece.localPosition(), pointRight->localPosition()) <= 1.1f) {
    const eng::Vec3 q = piece.localPosition();
    piece.SetLocalPosition({q.x - 0.1f, q.y, 0});
  }
  dragController->isDragEnd = true;
}

}  // namespace beehive
