#pragma once
// Scrolls rope and belt textures: each entry's line renderer gets its "_SpeedHorizontal" set to the
// entry's speed while running and to 0 when stopped; the stripes' offset follows that speed.
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/line_renderer.h"
#include "engine/tasks/sequence.h"

namespace beehive {

struct MovingTexture {
  eng::Ref<eng::LineRenderer> lineRenderer;
  float speed = 0;
  static void Declare(eng::FieldTable<MovingTexture>& t) {
    t.Add("lineRenderer", &MovingTexture::lineRenderer);
    t.Add("speed", &MovingTexture::speed);
  }
};

class MovingTextureController : public eng::Behaviour {
  ENG_BEHAVIOUR(MovingTextureController)
 public:
  std::vector<MovingTexture> movingTextures;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Update() override;
  void StartMovingTexture();
  void StopMovingTexture();

 private:
  eng::Sequence SetSpeeds(bool moving);
  void ApplySpeeds(bool moving);
  // What was last logged for each entry: the plate asks to run every physics step while a key rests
  // on it, and the log should show the change, not every request.
  enum class Logged : unsigned char { Nothing, Moving, NotMoving, CannotRun };
  std::vector<Logged> logged_;
  eng::SequenceHandle running_;
};

}  // namespace beehive
