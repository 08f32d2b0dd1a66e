#pragma once
// The hero: its state machine, the walk and jump requests from the event hub, the ground test, the
// jump arc, platform parenting, the click-barrier rule, and the flags puzzles use to lock or steer it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tasks/sequence.h"
#include "game/hero/hero_animation_states.h"
#include "game/hero/hero_idle_state.h"
#include "game/hero/hero_jump_state.h"
#include "game/hero/hero_move_state.h"
#include "game/hero/hero_nope_state.h"
#include "game/hero/hero_push_state.h"

namespace eng {
class SkeletonAnimation;
class AnimationState;
class Skeleton;
struct SkeletonClip;
struct TrackEntry;
}  // namespace eng

namespace beehive {

class SFXManager;

class HeroStateManager : public eng::Behaviour {
  ENG_BEHAVIOUR(HeroStateManager)
 public:
  // ---- state machine ----
  HeroBaseState* currentState = nullptr;
  HeroMove MoveState;
  HeroPush PushState;
  HeroIdle IdleState;
  HeroJump JumpState;
  HeroNope NopeState;

  // ---- requests and motion ----
  eng::Vec3 touchPosition;
  float targetX = 0;
  int heroDirection = 1;
  bool isMoving = false;
  bool isMovingOn = false;
  bool isJumping = false;
  bool isMovementLocked = false;
  float initialMovingSpeed = 1;
  float movingForce = 0.2f;
  float timeWhileMoving = 3;
  float movingSpeed = 0;
  float initialDistance = 0;
  float distanceToTouch = 0;

  // ---- jump ----
  float jumpHeight = 3;
  float jumpHeightTolerance = 1;
  float downwardMovementMultiplier = 3;
  float timeToPeak = 0;
  float totalJumpTime = 0;
  float elapsedTime = 0;
  eng::Vec2 heroStartPosition;
  float defaultGravityScale = 1;

  // ---- ground check ----
  std::vector<int> groundLayer;
  eng::Ref<eng::Object> groundCheckObject;
  eng::Vec2 groundCheckCollisionBoxSize{0.5f, 0.1f};
  float groundCheckCastDistance = 0.05f;

  // ---- references ----
  eng::Ref<eng::Rigidbody2D> heroBody;
  eng::Ref<eng::Object> companionSlot;
  // The thought bubble; its controller plugs in through ShowThought.
  eng::Ref<eng::Object> heroThoughtsController;
  eng::Ref<eng::Object> heroNopeReason;

  // ---- flags set by others ----
  static inline bool isOnPlatform = false;
  bool isOnActivator = false;
  bool isOnBridge = false;
  bool isHanldeColliding = false;
  bool isEnteringNewLevel = true;

  // ---- presentation ----
  float animationDuration = 1;
  bool isNope = false;
  eng::TemplateRef touchVFX;
  eng::Vec3 vfxPosition;
  std::string idleAnimationName = "idle";
  std::string moveAnimationName = "move";
  std::string moveBackwardAnimationName = "moveBackward";
  std::string pushAnimationName = "push";
  std::string jumpAnimationName = "jump";
  std::string jumpUpAnimationName = "jumpUp";
  std::string jumpDownAnimationName = "jumpDown";
  std::string nopeAnimationName = "nope";
  std::string pokeAnimationName = "poke";
  std::string moveToIdleAnimationName = "moveToIdle";
  eng::Ref<eng::SkeletonAnimation> heroSkeletonAnimation;
  eng::AnimationState* skeletonTrackState = nullptr;
  eng::Skeleton* skeleton = nullptr;
  const eng::SkeletonClip* heroAnimation = nullptr;
  std::shared_ptr<eng::TrackEntry> entry;
  eng::Ref<eng::Object> pushVFXSource;
  eng::Ref<eng::Object> moveVFXSource;
  eng::Ref<eng::Object> bubblesVFXSource;
  eng::Ref<eng::Object> jumpVFXSource;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  // The hero moves its own body and stands on its own collider.
  static void DeclareRequires(eng::RequireTable& t);
  static void DeclareStatics(eng::StaticTable& t) { t.Add("isOnPlatform", &isOnPlatform); }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnCollisionStay2D(const eng::Collision2D& c) override;
  void OnCollisionExit2D(const eng::Collision2D& c) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  std::string StateName() const override { return currentState ? currentState->Name() : ""; }

  void SwitchState(HeroBaseState& state);
  void HeroMoves(eng::Vec3 heroTouchPosition);
  void HeroJumps(eng::Vec3 heroDoubleTouchPosition);
  bool isGrounded();
  void StartJump();
  void HandleJump();
  eng::Object* FindClosestBarrier() const;
  // True when the hero and touchPosition lie on the same side of the nearest click barrier.
  bool IsWayOpen() const;
  bool IsWayOpenTo(eng::Vec3 target) const;
  void OnPlatformCheck(eng::Rigidbody2D* platformRb);

  // ---- presentation hooks (animation, effects, sounds, thought bubbles) ----
  HeroAnimationStates heroCurrentAnimationState() const { return _currentAnimationState; }
  void SetHeroCurrentAnimationState(HeroAnimationStates v);
  void PlayerVFX(const eng::TemplateRef& vfx);
  void PlayHeroSound(const char* sound);
  void ShowThought(eng::Object* thought);
  void PlayHeroVFX(eng::Object* heroVFX);
  void StopHeroVFX(eng::Object* heroVFX);
  // The presentation fields' declaration and first-frame set-up (hero_presentation.cpp).
  static void DeclarePresentation(eng::FieldTable<eng::Behaviour>& t);
  void StartPresentation();

  // The other side of a contact carries this tag (its body's object, else its collider's).
  static bool IsTagged(const eng::Collision2D& c, const std::string& tag);

 private:
  HeroAnimationStates _currentAnimationState = HeroAnimationStates::Idle;
  eng::SequenceHandle heroAnimationSequence;
  eng::Vec3 jumpTrack_;  // where the arc's foot point is: the arc rises above it
  bool warnedNoGroundCheck_ = false;
  bool TakeSkeleton();
  void LookUp(const std::string& animation);
  eng::Sequence HeroIdleAnimation();
  eng::Sequence HeroMoveAnimation();
  eng::Sequence HeroPushAnimation();
  eng::Sequence HeroJumpAnimation();
  eng::Sequence HeroJumpUpAnimation();
  eng::Sequence HeroJumpDownAnimation();
  eng::Sequence HeroNopeAnimation();
  eng::Sequence HeroPokeAnimation();
};

}  // namespace beehive
