/*
 * Starts and stops scrolling by writing a speed into each line renderer's material value, and
 * advances the stripes from that same value every frame. Start and stop both go through
 * ApplySpeeds, which also logs changes of state. Update never looks at a running flag: the speed
 * stored in the renderer is the only link between the two.
 */
#include "game/mechanisms/moving_texture_controller.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace beehive {

ENG_REGISTER(MovingTextureController)

namespace {
const std::string kSpeed = "_SpeedHorizontal";
const std::string kOffset = "_Offset";
}  // namespace

void MovingTextureController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("movingTextures", &MovingTextureController::movingTextures);
}

void MovingTextureController::StartMovingTexture() {
  // Sequences are started only on an active object; an inactive one gets its speeds directly, so
  // the request is not lost.
  if (object().activeInHierarchy()) running_.Start(this, SetSpeeds(true));
  else ApplySpeeds(true);
}

void MovingTextureController::StopMovingTexture() {
  if (object().activeInHierarchy()) running_.Start(this, SetSpeeds(false));
  else ApplySpeeds(false);
}

eng::Sequence MovingTextureController::SetSpeeds(bool moving) {
  ApplySpeeds(moving);
  co_return;
}

void MovingTextureController::ApplySpeeds(bool moving) {
  // Resizing keeps what was logged for existing entries and gives added ones Nothing, so their
  // first request is logged.
  logged_.resize(movingTextures.size(), Logged::Nothing);
  for (std::size_t i = 0; i < movingTextures.size(); ++i) {
    MovingTexture& m = movingTextures[i];
    Logged& last = logged_[i];
    if (!m.lineRenderer || !m.lineRenderer->HasFloat(kSpeed)) {
      // Both causes share the CannotRun state, so going from a missing renderer to a missing
      // property logs no second message.
      if (last != Logged::CannotRun)
        eng::log::Message(!m.lineRenderer
                              ? "Texture is not reacting because line rendeder or materials are not set"
                              : "Texture is not reacting because material doesn't have property _SpeedHorizontal");
      last = Logged::CannotRun;
      continue;
    }
    m.lineRenderer->SetFloat(kSpeed, moving ? m.speed : 0.0f);
    const Logged now = moving ? Logged::Moving : Logged::NotMoving;
    if (last != now) eng::log::Message(moving ? "Texture is moving" : "Texture is not moving");
    last = now;
  }
}

void MovingTextureController::Update() {
  // The stripes scroll at the material's speed, as the texture's shader would scroll it.
  const float dt = world().time.deltaTime;
  for (MovingTexture& m : movingTextures) {
    if (!m.lineRenderer) continue;
    // Reads the renderer's speed, not m.speed, which stays set after a stop. At speed 0.5 and a
    // 0.02 s frame the offset grows by 0.01; at 0 it keeps its place.
    const float speed = m.lineRenderer->GetFloat(kSpeed, 0);
    if (speed != 0) m.lineRenderer->SetFloat(kOffset, m.lineRenderer->GetFloat(kOffset, 0) + speed * dt);
  }
}

}  // namespace beehive
