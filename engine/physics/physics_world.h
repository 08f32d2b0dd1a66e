#pragma once
// Internal: the Box2D world behind PhysicsSystem, and how bodies, colliders and joints are kept in it.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_types.h"

namespace eng {

class World;
class Object;
class Joint2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The content's layer matrix decides; Box2D's own 16-bit filter cannot hold 32 layers.
bool LayersMeet(const b2Fixture* a, const b2Fixture* b);

class PhysicsWorld : public b2ContactListener, public b2DestructionListener, public b2ContactFilter {
 public:
  explicit PhysicsWorld(World& w);
  ~PhysicsWorld() override;

  World& world;
  b2World b2;
  b2Body* ground = nullptr;  // static anchor for world-space joints
  ContactTracker tracker;
  bool queriesHitTriggers = true;
  int velocityIterations = 8;
  int positionIterations = 3;

  // ---- Box2D callbacks: only record, never call game code ----
  void BeginContact(b2Contact* c) override { tracker.Begin(c); }
  void EndContact(b2Contact* c) override { tracker.End(c); }
  void PreSolve(b2Contact* c, const b2Manifold* old) override;
  void SayGoodbye(b2Joint* j) override;
  void SayGoodbye(b2Fixture* f) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  // ---- bodies ----
  b2Body* EnsureBody(Rigidbody2D& rb);
  void SetBodyEnabled(Rigidbody2D& rb, bool enabled);
  void DestroyBody(Rigidbody2D& rb, bool teardown);
  void ApplySettings(Rigidbody2D& rb);
  void ApplyMass(Rigidbody2D& rb);
  void MoveBody(Rigidbody2D& rb, Vec2 p, float degrees);

  // ---- colliders ----
  void AddCollider(Collider2D& c);
  // Wakes the bodies resting on the collider (a belt switched on moves what fell asleep on it).
  void WakeTouching(Collider2D& c);
  void RemoveCollider(Collider2D& c, bool deliver);
  // Rebuilds or moves the collider's fixtures when its attachment, pose, shape or layer changed.
  void RefreshCollider(Collider2D& c, bool force);
  void RefreshCollidersUnder(Object& root);

  // ---- joints ----
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  // Creates the joint when its body is simulated.
  void EnsureJoint(Joint2D& j);

  // ---- loop ----
  void Sync();
  void Step(float dt);
  // Interpolated bodies: the exact physics pose back into their transforms (before FixedUpdate), and a
  // pose between the last two physics poses into them (before Update; fraction 0..1 of a step).
  // noteMoves: a transform found away from the last physics pose was moved outside the fixed step (a
  // teleport), and its body continues from there.
  void ShowExactPoses(bool noteMoves);
  void ShowInterpolatedPoses(float fraction);

  // ---- queries ----
  bool Accepts(const b2Fixture* f, int layerMask) const;

  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<Joint2D*> joints;

  // Steps whose kinematic overlaps were looked up in the broad phase (the others reused the last).
  std::size_t manualQueries() const { return manualQueries_; }

 private:
  struct Shown {
    int depth;
    Rigidbody2D* rb;
    Vec2 pos;
    float angle;
  };
  std::vector<Shown> shown_;  // scratch of ShowInterpolatedPoses
  std::vector<unsigned char> bodySynced_, colliderSynced_;  // scratch of NoteSynced

  void DestroyFixtures(Collider2D& c);
  void WriteBack();
  void RestoreExact(Rigidbody2D& rb);
  // Notes which bodies and colliders agree with their transforms, to keep them so after writes that
  // only change what the transforms show.
  void NoteSynced();
  void KeepSynced();
  void ManualSensorPass();
  // Bodies, fixtures, filters or non-kinematic poses changed: the kinematic overlaps are looked up again.
  void NoteShapesChanged() { ++shapesEpoch_; }
  // A body set to a new pose: the kinematic pass compares kinematic poses itself, and dynamic bodies
  // take no part in it; a static body is a change of shapes.
  void NotePoseChanged(const b2Body* b) {
    if (b->GetType() == b2_staticBody) NoteShapesChanged();
  }

  // The last lookup of the kinematic overlaps: still right while no kinematic body moved and
  // nothing else changed.
  struct KinematicPose {
    const b2Body* body;
    b2Vec2 position;
    float angle;
    std::size_t first, last;  // its overlaps in manualPairs_
  };
  std::vector<KinematicPose> manualPoses_, nextPoses_;
  std::vector<std::pair<Collider2D*, Collider2D*>> manualPairs_, nextPairs_;
  std::vector<b2Body*> kinematic_;  // scratch: the enabled kinematic bodies in body order
  unsigned long long shapesEpoch_ = 0, manualEpoch_ = ~0ull;
  std::size_t manualQueries_ = 0;
};

// The nearest Rigidbody2D on o or its parents (not one being destroyed).
Rigidbody2D* NearestBody(Object& o);

}  // namespace eng
