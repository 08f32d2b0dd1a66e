#pragma once
// A mini hive: the finger drags its top up and the honey column stretches under it; at its maximum
// height the hive performs (glow, ray and ball, particles, sound) and then sinks back. Four states.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

namespace beehive {

class SFXManager;
class HiveMiniStateManager;

class HiveMiniBaseState {
 public:
  virtual ~HiveMiniBaseState() = default;
  virtual void EnterState(HiveMiniStateManager& hiveMini) = 0;
  virtual void UpdateState(HiveMiniStateManager& hiveMini) = 0;
};

class HiveMiniIdle : public HiveMiniBaseState {
 public:
  void EnterState(HiveMiniStateManager& hiveMini) override;
  void UpdateState(HiveMiniStateManager& hiveMini) override;
};
class HiveMiniGrowing : public HiveMiniBaseState {
 public:
  void EnterState(HiveMiniStateManager& hiveMini) override;
  void UpdateState(HiveMiniStateManager& hiveMini) override;
};
class HiveMiniMaxHeight : public HiveMiniBaseState {
 public:
  void EnterState(HiveMiniStateManager& hiveMini) override;
  void UpdateState(HiveMiniStateManager& hiveMini) override;
};
class HiveMiniDropping : public HiveMiniBaseState {
 public:
  void EnterState(HiveMiniStateManager& hiveMini) override;
  void UpdateState(HiveMiniStateManager& hiveMini) override;
};

class HiveMiniStateManager : public eng::Behaviour {
  ENG_BEHAVIOUR(HiveMiniStateManager)
 public:
  HiveMiniBaseState* currentState = nullptr;
  HiveMiniIdle IdleState;
  HiveMiniGrowing GrowingState;
  HiveMiniMaxHeight MaxHeightState;
  HiveMiniDropping DroppingState;

  int id = 0;
  eng::Ref<eng::Object> bhTop;
  eng::Ref<eng::Object> honey;
  eng::Ref<eng::Object> rayBallContainer;
  float maxDragTime = 3;
  BeehiveHiveMiniSFX hiveMiniGoesUpSfxName = BeehiveHiveMiniSFX::HiveMiniUp;
  float hiveMiniGoesUpSfxVolume = 1, hiveMiniGoesUpSfxPitch = 1;
  BeehiveHiveMiniSFX hiveMiniGoesDownSfxName = BeehiveHiveMiniSFX::HiveMiniDown;
  float hiveMiniGoesDownSfxVolume = 1, hiveMiniGoesDownSfxPitch = 1;
  BeehiveHiveMiniSFX hiveMiniMaxHeightSfxName = BeehiveHiveMiniSFX::HiveMiniMaxHeight;
  float hiveMiniMaxHeightSfxVolume = 1, hiveMiniMaxHeightSfxPitch = 1;
  eng::Ref<SFXManager> sfxManager;
  // The top's local y at which the hive is full.
  float maxHeight = 3;
  // True while the hive performs at the top.
  bool isMaxHeight = false;
  bool isGoingDown = false;
  float movementSpeed = 1;
  float waitMaxHeightTime = 0.75f;
  eng::Ref<eng::Object> topVfx, dropsVfx;
  bool isDragEnd = false;
  eng::Vec3 newPosition, initialPosition;
  eng::Vec2 objInitialScale, objScale;
  eng::Vec3 dragStartPosition, dragCurrentPosition;
  float currentPosition = 0;
  eng::Vec3 positionDifference, newPositionDifference;
  eng::Ref<eng::SpriteRenderer> sprite;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void Update() override;

  void DragStart(int id, eng::Vec3 p);
  void DragPerform(int id, eng::Vec3 p);
  void DragEnd(int id);
  void SwitchState(HiveMiniBaseState& state);
  void HiveActivated();

  // Sounds through the sound manager, skipped without one.
  void PlayUp();
  void PlayDown();
  void PlayMaxHeight();
  void StopUp();
  void StopDown();
  void SetFadeIn(bool on);
  void PlayVfx(eng::Object* vfx, bool play);

 private:
  eng::Sequence Performance();
  eng::Sequence DragTimer();
  eng::SequenceHandle performance_, dragTimer_;
};

}  // namespace beehive
