#pragma once
// A hive cell in the wall. Opened by a tap (through its HiveHexController), it plays its opening
// animation and sound and, when it holds tricks, lets one of them out at random a moment later and
// throws it to throwTo; then it closes and idles. A cell without tricks only slides open and shut.
// The public hooks may also be called by the cell's animation clips, as animation events of the same
// name (all but DestroytouchedTrick, which needs the trick).
#include <random>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"
#include "game/puzzles/hex_interactions.h"

namespace eng {
class Animator;
}

namespace beehive {

class SFXManager;

class HiveHex : public eng::Behaviour, public IHexInteractions, public eng::AnimationEventReceiver {
  ENG_BEHAVIOUR(HiveHex)
 public:
  std::vector<eng::TemplateRef> tricks;
  eng::Ref<eng::Object> throwTo;
  bool isThereTricks = true;
  // Distinct opening and closing sounds; without, one interaction sound on opening and none on closing.
  bool isThereOpenCloseAnimation = true;
  BeehiveHiveCellSFX hiveCellOpeningSfxName = BeehiveHiveCellSFX::HiveCellOpening;
  float hiveCellOpeningSfxVolume = 1, hiveCellOpeningSfxPitch = 1;
  BeehiveHiveCellSFX hiveCellClosingSfxName = BeehiveHiveCellSFX::HiveCellClosing;
  float hiveCellClosingSfxVolume = 1, hiveCellClosingSfxPitch = 1;
  BeehiveHiveCellSFX hiveCellInteractionSfxName = BeehiveHiveCellSFX::HiveCellGrowling;
  float hiveCellInteractionSfxVolume = 1, hiveCellInteractionSfxPitch = 1;
  BeehiveHiveCellSFX hiveCellSlidingSfxName = BeehiveHiveCellSFX::HiveCellSliding;
  float hiveCellSlidingSfxVolume = 1, hiveCellSlidingSfxPitch = 1;

  eng::Ref<SFXManager> sfxManager;
  eng::Ref<eng::Animator> hexAnimator;
  float m_CurrentClipLength = 0;
  // The trick let out last, and its index in tricks.
  eng::Ref<eng::Object> trickAction;
  int trickIndex = 0;

  // How long after the opening starts a trick comes out, how long the open cell then waits, and how
  // long a cell without tricks stays open.
  static constexpr float kTrickDelay = 0.3f;
  static constexpr float kOpenAfterTrick = 1.0f;
  static constexpr float kSlideOpen = 2.0f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Awake() override;
  void Start() override;

  void OnOpening() override;
  void OnClosing();
  void OnIdle();
  void OnTouch();
  void StartTouchedAnimation();
  void StopTouchedAnimation();
  void EndOfOpening();
  void EndOfClosing();
  void DestroytouchedTrick(eng::Object* trick);

  // What the cell is doing: "Idle" before the first tap, then "Opening", "Closing", "Idle" or "Touched".
  std::string StateName() const override;
  bool IsBusy() const { return cell_.IsRunning(); }

 private:
  eng::Sequence Opening();
  eng::Sequence Closing();
  eng::Sequence Idling();
  eng::Sequence Touched();
  void ReleaseTrick(eng::Vec3 position);
  void PlaySound(BeehiveHiveCellSFX sound, float volume, float pitch);
  void SetSpeed(float speed);

  eng::SequenceHandle cell_;
  const char* phase_ = "Idle";
  // The trick choice: seeded by the run's seed and the cell's name, so runs repeat.
  std::mt19937 random_{1};
};

}  // namespace beehive
