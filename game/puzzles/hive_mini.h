#pragma once
// The simpler mini hive, driven in physics steps with its own audio source: dragged up it grows until
// full, then performs once and sinks back when the finger lifts.
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

namespace beehive {

class HiveMini : public eng::Behaviour {
  ENG_BEHAVIOUR(HiveMini)
 public:
  int id = 0;
  eng::Vec3 newPosition, initialPosition, dragStartPosition, dragCurrentPosition, positionDifference,
      newPositionDifference;
  eng::Vec2 objInitialScale, objScale;
  eng::Ref<eng::Object> bhTop, honey;
  eng::Ref<eng::SpriteRenderer> sprite;
  float movementSpeed = 1;
  float maxHeight = 3;
  bool isMaxHeight = false;
  float currentPosition = 0;
  eng::Ref<eng::AudioSource> audiosource;
  eng::Ref<eng::Object> topVfx, dropsVfx;
  eng::Ref<eng::Animator> animator;
  bool finalizePerformance = false;
  bool isDragEnd = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &HiveMini::id);
    t.Add("bhTop", &HiveMini::bhTop);
    t.Add("honey", &HiveMini::honey);
    t.Add("movementSpeed", &HiveMini::movementSpeed);
    t.Add("maxHeight", &HiveMini::maxHeight);
    t.Add("isMaxHeight", &HiveMini::isMaxHeight);
    t.Add("audiosource", &HiveMini::audiosource);
    t.Add("topVfx", &HiveMini::topVfx);
    t.Add("dropsVfx", &HiveMini::dropsVfx);
  }

  void Start() override;
  void FixedUpdate() override;
  void DragStart(int id, eng::Vec3 p);
  void DragPerform(int id, eng::Vec3 p);
  void DragEnd(int id);

 private:
  eng::Sequence EndPerformance();
  eng::SequenceHandle sequence_;
};

}  // namespace beehive
