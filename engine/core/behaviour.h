#pragma once
// Behaviours: the units of game logic attached to scene objects, called by the world's loop.
#include <cstdint>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/handle.h"

namespace eng {

class Object;
class World;
class Collider2D;
class Rigidbody2D;
struct TypeInfo;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // points from the other collider towards this one
};

// What a behaviour is told about a contact; filled in by the physics facility after each step.
struct Collision2D {
  Collider2D* collider = nullptr;       // this side's collider
  Collider2D* otherCollider = nullptr;  // the other side's collider
  Rigidbody2D* otherRigidbody = nullptr;
  Object* other = nullptr;              // the object carrying the other collider
  std::vector<ContactPoint2D> contacts;
  Vec2 relativeVelocity;
};

class Behaviour : public Lifetime {
 public:
  virtual ~Behaviour() = default;
  virtual const TypeInfo& Type() const = 0;

  Object& object() const { return *object_; }
  World& world() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }
  bool HasAwoken() const { return awoken_; }

  // Lifecycle callbacks, in the order the world calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  // Contact callbacks, delivered after each physics step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

  // The current state's name, for behaviours that are state machines (shown in state dumps).
  virtual std::string StateName() const { return {}; }
  // Extra run-time facts for the state dump (bodies, colliders, ...).
  virtual void DumpExtra(JsonOut, WriteContext&) const {}

  static void Declare(FieldTable<Behaviour>&) {}

 private:
  friend class World;
  friend class SceneBuilder;
  friend class Object;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroying_ = false;
  uint64_t order_ = 0;  // creation order, for stable iteration
};

// Bits of the lifecycle and contact callbacks a type overrides, so the loop and the contact delivery
// call only those (the base versions do nothing).
enum CallbackBits : uint32_t {
  kCbFixedUpdate = 1u << 0,
  kCbUpdate = 1u << 1,
  kCbLateUpdate = 1u << 2,
  kCbCollisionEnter = 1u << 3,
  kCbCollisionStay = 1u << 4,
  kCbCollisionExit = 1u << 5,
  kCbTriggerEnter = 1u << 6,
  kCbTriggerStay = 1u << 7,
  kCbTriggerExit = 1u << 8,
};

}  // namespace eng
