/*
 * Raises a top piece and stretches the honey sprite with an upward drag, and sinks both after the
 * release. The drag handlers store points and flags, and FixedUpdate picks one mode from them:
 * sinking after a release, standing still when full, otherwise growing. Reaching full height
 * starts animation, particles and sound; the release after that starts EndPerformance, which stops
 * them with a delay.
 */
#include "game/puzzles/hive_mini.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(HiveMini)

namespace {
eng::Vec2 Lerp2(eng::Vec2 a, eng::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
void PlayVfx(eng::Object* vfx, bool play) {
  if (!vfx) return;
  if (auto* particles = vfx->GetBehaviourInChildren<eng::ParticleSystem>(true)) {
    if (play) particles->Play();
    else particles->Stop();
  }
}
}  // namespace

void HiveMini::Start() {
  finalizePerformance = isDragEnd = isMaxHeight = false;
  if (audiosource) audiosource->Stop();
  if (bhTop) animator = bhTop->GetBehaviour<eng::Animator>();
  GameEvents* hub = GameEvents::current();
  hub->onStartDrag.Subscribe(this, &HiveMini::DragStart);
  hub->onPerformDrag.Subscribe(this, &HiveMini::DragPerform);
  hub->onEndDrag.Subscribe(this, &HiveMini::DragEnd);
  // The handlers are already subscribed here, so DragStart, DragPerform and FixedUpdate test bhTop
  // themselves.
  if (!bhTop) {
    eng::log::Error(object().name + ": HiveMini.bhTop: not set");
    return;
  }
  newPosition = initialPosition = bhTop->localPosition();
  currentPosition = initialPosition.y;
  if (honey) sprite = honey->GetBehaviour<eng::SpriteRenderer>();
  if (sprite) objScale = objInitialScale = sprite->size;
  else eng::log::Error(object().name + ": HiveMini.honey: no honey sprite set");
}

void HiveMini::DragStart(int dragId, eng::Vec3 p) {
  if (dragId != id || !bhTop) return;
  isMaxHeight = isDragEnd = false;
  PlayVfx(dropsVfx.get(), true);
  dragStartPosition = p;
  // newPosition still holds the last drag's value; when it differs, growth goes on from the
  // present size and height instead of starting over.
  if (newPosition.y != initialPosition.y) {
    if (sprite) objScale = sprite->size;
    currentPosition = bhTop->localPosition().y;
  } else {
    if (sprite) sprite->size = objInitialScale;
    objScale = objInitialScale;
    currentPosition = initialPosition.y;
  }
}

void HiveMini::DragPerform(int dragId, eng::Vec3 p) {
  if (dragId != id || !bhTop) return;
  dragCurrentPosition = p;
  const eng::Vec3 top = bhTop->localPosition();
  newPosition = top + dragStartPosition - dragCurrentPosition;
  positionDifference = top + dragStartPosition - newPosition;
}

void HiveMini::FixedUpdate() {
  if (!bhTop || !sprite) return;
  eng::Vec3 top = bhTop->localPosition();
  // Tested before isMaxHeight, so a full hive sinks too. Each step covers a share of the way left,
  // 2 percent with movementSpeed 1 and 0.02 s steps, so the sinking slows toward the end.
  if (isDragEnd) {
    if (top.y >= initialPosition.y) {
      const float t = std::clamp(movementSpeed * world().time.fixedDeltaTime, 0.f, 1.f);
      sprite->size = Lerp2(sprite->size, objInitialScale, t);
      bhTop->SetLocalPosition(eng::Vec3::Lerp(top, initialPosition, t));
    }
    return;
  }
  if (isMaxHeight) return;
  if (positionDifference.y == newPositionDifference.y || !(dragCurrentPosition.y > dragStartPosition.y)) return;
  if (maxHeight >= top.y - 0.002f) {
    // currentPosition stays fixed during a drag while newPosition is taken from the risen top, so
    // g is the gap still open. From 0, a finger 0.5 up gives 0.5; at 0.6 up, newPosition is 0.5 -
    // 0.6 = -0.1 and g is 0.1.
    const float g = std::fabs(currentPosition - newPosition.y);
    top.y += g;
    bhTop->SetLocalPosition(top);
    objScale.y += g;
    sprite->size = objScale;
    // Without this the same gap would be added again in each step until the next DragPerform.
    newPositionDifference.y = positionDifference.y;
    return;
  }
  eng::log::Message("Max height is reached");
  eng::log::Message("this.bhTop.transform.localPosition.y = " + std::to_string(top.y) +
                    " maxHeight = " + std::to_string(maxHeight));
  isMaxHeight = finalizePerformance = true;
  positionDifference.y = 0;
  if (animator) animator->SetBool("IsFadeIn", true);
  PlayVfx(topVfx.get(), true);
  if (audiosource) audiosource->Play();
}

void HiveMini::DragEnd(int dragId) {
  if (dragId != id) return;
  isDragEnd = true;
  if (!finalizePerformance) return;
  eng::log::Message("it can't be dragged");
  sequence_.Stop();
  sequence_.Start(this, EndPerformance());
}

eng::Sequence HiveMini::EndPerformance() {
  // The drops stop 0.5 s after the release, the sound and the top effect at 2 s.
  co_await eng::WaitSeconds(0.5f);
  PlayVfx(dropsVfx.get(), false);
  co_await eng::WaitSeconds(1.5f);
  if (audiosource) audiosource->Stop();
  PlayVfx(topVfx.get(), false);
  if (animator) animator->SetBool("IsFadeIn", false);
  isMaxHeight = false;
}

}  // namespace beehive
