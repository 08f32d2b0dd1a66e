/*
 * Moves a layer in one of two ways after the frame's other updates. With the gyroscope on,
 * rotation adds small shifts to wherever the layer is; otherwise the position is recomputed from
 * the start positions recorded in Start, so no error builds up.
 */
#include "game/camera/parallax_layer.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/input/gyroscope.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(ParallaxLayer)

void ParallaxLayer::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("multiplier", &ParallaxLayer::multiplier);
  t.Add("horizontalOnly", &ParallaxLayer::horizontalOnly);
  t.Add("gyroscopeEnabled", &ParallaxLayer::gyroscopeEnabled);
}

void ParallaxLayer::Start() {
  eng::Camera* cam = services::MainCamera();
  if (!cam) {
    eng::log::Warning("Main camera not found");
    return;
  }
  cameraTransform = &cam->object();
  startCameraPos = cam->object().position();
  startPos = object().position();
  eng::Gyroscope::current().SetEnabled(gyroscopeEnabled);
}

eng::Vec3 ParallaxLayer::RoundRate(eng::Vec3 r) {
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  auto one = [](float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 10.0) / 10.0); };
  // Rounding also removes sensor jitter: a rate of 0.04 becomes 0 and leaves the layer still.
  return {one(r.x), one(r.y), one(r.z)};
}

void ParallaxLayer::LateUpdate() {
  if (gyroscopeEnabled) {
    eng::Vec3 r = RoundRate(eng::Gyroscope::current().rotationRateUnbiased());
    // The axes cross over: turning about y shifts the layer along x, and turning about x along y.
    if (r.x != 0 || r.y != 0) object().Translate({multiplier * r.y, multiplier * r.x, 0});
    return;
  }
  eng::Object* cam = cameraTransform.get();
  if (!cam) return;
  eng::Vec3 c = cam->position();
  eng::Vec3 p = startPos;
  // With a multiplier of 0.5, a camera 4 units right of its start puts the layer 2 units right of
  // its own.
  p.x = startPos.x + multiplier * (c.x - startCameraPos.x);
  if (!horizontalOnly) {
    p.y = startPos.y + multiplier * (c.y - startCameraPos.y);
    p.z = startPos.z + multiplier * (c.z - startCameraPos.z);
  }
  object().SetPosition(p);
}

}  // namespace beehive
