#pragma once
// What a virtual camera asks of the main camera: where to look and how much to show.
#include "engine/core/math.h"

namespace eng {

struct CameraState {
  Vec2 position;
  float orthographicSize = 5;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return {a.position + (b.position - a.position) * t,
            a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t};
  }
};

}  // namespace eng
