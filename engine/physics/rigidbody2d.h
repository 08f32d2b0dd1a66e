#pragma once
// A rigid body on a scene object: its colliders (on the object and its children) move with it.
#include <cstdint>

#include "engine/core/registry.h"
#include "engine/physics/physics_behaviour.h"
#include "engine/physics/physics_types.h"

class b2Body;

namespace eng {

class Rigidbody2D : public PhysicsBehaviour {
  ENG_BEHAVIOUR(Rigidbody2D)
 public:
  // Fields may be written directly; the change reaches the simulation before the next step.
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool freezeRotation = false;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
  // With Interpolate, Update, LateUpdate and drawing read a pose between the last two physics poses;
  // FixedUpdate and contact callbacks read the exact physics pose. Writing the transform still moves
  // the body exactly where it is written (a teleport: no smoothing from the old place).
  RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;

  static void Declare(FieldTable<Behaviour>& t) {
    PhysicsBehaviour::Declare(t);
    t.Add("bodyType", &Rigidbody2D::bodyType);
    t.Add("mass", &Rigidbody2D::mass);
    t.Add("linearDrag", &Rigidbody2D::linearDrag);
    t.Add("angularDrag", &Rigidbody2D::angularDrag);
    t.Add("gravityScale", &Rigidbody2D::gravityScale);
    t.Add("freezeRotation", &Rigidbody2D::freezeRotation);
    t.Add("constraints", &Rigidbody2D::constraints);
    t.Add("interpolation", &Rigidbody2D::interpolation);
  }

  // ---- pose (world units, degrees) ----
  Vec2 position() const;
  float rotation() const;
  // Moves body and transform at once.
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);

  // ---- motion ----
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // ---- settings, applied at once ----
  void SetBodyType(BodyType type);
  void SetMass(float m);
  void SetGravityScale(float s);
  void SetLinearDrag(float d);
  void SetFreezeRotation(bool f);
  void SetConstraints(RigidbodyConstraints2D c);
  bool isKinematic() const { return bodyType == BodyType::Kinematic; }
  bool freezesX() const { return (static_cast<int>(constraints) & 1) != 0; }
  bool freezesY() const { return (static_cast<int>(constraints) & 2) != 0; }
  bool freezesRotation() const { return freezeRotation || (static_cast<int>(constraints) & 4) != 0; }

  // ---- sleeping, as Box2D does it ----
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();

  // Taking part in the simulation (active, enabled, with a body).
  bool IsSimulated() const;
  Vec2 worldCenterOfMass() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Rigidbody2D() override;
  void DumpExtra(JsonOut out, WriteContext& c) const override;

  b2Body* b2body() const { return body_; }

 private:
  friend class PhysicsWorld;
  struct Applied {
    BodyType type = BodyType::Dynamic;
    float mass = 1, linearDrag = 0, angularDrag = 0, gravityScale = 1;
    bool fixedRotation = false;
  };
  b2Body* body_ = nullptr;
  Applied applied_;
  unsigned long long syncedVersion_ = 0;
  Vec2 prePos_;       // body pose when the step began
  float preAngle_ = 0;
  Vec2 pendingVelocity_;  // set before the body exists
  // Interpolation: the previous and the last physics pose (angles in radians), and what the transform
  // shows between steps.
  Vec2 fromPos_, toPos_;
  float fromAngle_ = 0, toAngle_ = 0;
  bool hasPoses_ = false;   // toPos_ is a real step result
  bool restart_ = true;     // the next step starts from where the body is (after a teleport)
  bool showing_ = false;    // the transform holds an interpolated pose
  Vec3 exactLocalPos_, shownLocalPos_;
  float exactLocalRot_ = 0, shownLocalRot_ = 0;
  std::size_t index_ = SIZE_MAX;  // in the system's body list
};

}  // namespace eng
