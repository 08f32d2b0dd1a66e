#pragma once
// The companion bee: flies to a tapped point at constant speed, faces its direction of flight by
// mirroring its scale, switches its light, and plays its short skeletal animations (roll, poke, turning
// into a ball) with the poke sound.
#include <string>

#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/tween/tween.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

namespace beehive {

class SFXManager;
class CompanionManager;
class HeroStateManager;

class CompanionBeeController : public eng::Behaviour {
  ENG_BEHAVIOUR(CompanionBeeController)
 public:
  int id = 0;
  eng::Ref<eng::Object> beeLight;
  float movingSpeed = 1;
  RovedSFX sfxPokeName = RovedSFX::Poke;
  float sfxPokeVolume = 1;
  float sfxPokePitch = 1;

  // Taken on the first frame.
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<CompanionManager> companionManager;
  eng::Ref<HeroStateManager> heroStateManager;
  eng::Ref<eng::SkeletonAnimation> skeletonAnimationBee;

  bool isLightOn = false;
  bool isCompanionMoving = false;
  bool isMovementStarted = false;
  eng::Vec3 touchPosition;
  float distanceToTouch = 0;
  eng::Vec3 initialScale;
  eng::Vec3 localScaleOnStart{1, 1, 1};
  int companionDirection = 1;
  bool isFlipped = false;
  float targetX = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  // Taps find the bee by its collider; its manager carries it back to the hero.
  static void DeclareRequires(eng::RequireTable& t);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Starts a flight to a world point and turns the bee towards it.
  void BeeFly(eng::Vec3 flyTo);
  // -1 when the point lies left of the previous target's x, else +1; the point becomes the new target x.
  int GetCompanionDirection(eng::Vec3 currentTouchPosition);
  void TurnLight(bool isOn);
  // Pokes and lights up, unless the light is already on.
  void ActivateBee();
  // Light off, unmirrored, rolling: the bee is about to be carried back to the hero.
  void ReturnBeeToHero();
  void StartBeeRolling();
  void StartBeePoking();
  void StartTurningBeeToBall();
  // The light switch for the companion with that id (a scene may bind it).
  void BeeClick(int id);
  // Seats the bee at its parent's origin, unmirrored.
  void AttachBeeToHero();

  std::string StateName() const override;

 private:
  eng::Sequence Roll();
  eng::Sequence Poke();
  eng::Sequence Ball();
  enum class Animation { Roll, Poke, Ball };
  void StartAnimation(Animation animation);
  void RollSteps();
  void PokeSteps();
  void BallSteps();
  void PlayPokeSound();
  HeroStateManager* Hero();
  void UnmirrorIfFlipped();

  eng::SequenceHandle animationSequence_;
  eng::Tween slotTween_;
};

}  // namespace beehive
