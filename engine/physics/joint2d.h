#pragma once
// Base of the joints: a joint ties the Rigidbody2D on its object to the world or to another body.
#include "engine/core/registry.h"
#include "engine/physics/physics_behaviour.h"
#include "engine/physics/physics_types.h"

class b2Joint;

namespace eng {

class PhysicsWorld;

class Joint2D : public PhysicsBehaviour {
 public:
  static void Declare(FieldTable<Behaviour>& t) { PhysicsBehaviour::Declare(t); }
  // A joint holds the body on its object.
  static void DeclareRequires(RequireTable& t);

  // The body on this object the joint moves.
  Rigidbody2D* attachedRigidbody() const;
  // The joint exists in the simulation.
  bool isActive() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  ~Joint2D() override;

 protected:
  friend class PhysicsWorld;
  // Creates the Box2D joint; the body exists and is simulated.
  virtual b2Joint* Create(PhysicsWorld& w, Rigidbody2D& body) = 0;
  // Pushes field changes to the live joint (called before each step).
  virtual void Push(PhysicsWorld& w) = 0;
  void Destroy();
  b2Joint* joint_ = nullptr;
  bool registered_ = false;
};

}  // namespace eng
