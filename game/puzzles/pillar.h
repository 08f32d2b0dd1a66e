#pragma once
// One pillar of the bridge. Its top (the part bodies stand on) follows the animated anchor up and down
// but keeps its own x and z, so the bounce and the rise never shift it sideways.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace beehive {

class Pillar : public eng::Behaviour {
  ENG_BEHAVIOUR(Pillar)
 public:
  eng::Ref<eng::Object> pillarTop;
  eng::Ref<eng::Object> pillarBase;
  eng::Ref<eng::Object> pillarAncor;
  eng::Ref<eng::Object> waterCircleVfx;  // the ripples while something stands on the pillar
  eng::Vec3 pillarTopTransform;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("pillarTop", &Pillar::pillarTop);
    t.Add("pillarBase", &Pillar::pillarBase);
    t.Add("pillarAncor", &Pillar::pillarAncor);
    t.Add("waterCircleVfx", &Pillar::waterCircleVfx);
  }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void PlayRipples();
  void StopRipples();
};

}  // namespace beehive
