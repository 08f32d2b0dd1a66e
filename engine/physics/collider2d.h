#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or a parent;
// without one it is static.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/physics_behaviour.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Fixture;

namespace eng { bool LayersMeet(const b2Fixture* a, const b2Fixture* b); }

namespace eng {

// The shape values a collider's fixtures were built from. Short ones (every shape but polygons and
// edges) are kept in place: the sync compares them every step, and reads no other memory for it.
class BuiltShapeKey {
 public:
  bool operator==(const std::vector<float>& key) const {
    return key.size() == n_ && std::equal(key.begin(), key.end(), n_ <= kInPlace ? inPlace_ : more_.data());
  }
  void Assign(const std::vector<float>& key) {
    n_ = key.size();
    if (n_ <= kInPlace) {
      std::copy(key.begin(), key.end(), inPlace_);
      more_.clear();
    } else {
      more_ = key;
    }
  }
  void clear() {
    n_ = 0;
    more_.clear();
  }

 private:
  static constexpr std::size_t kInPlace = 10;
  std::size_t n_ = 0;
  float inPlace_[kInPlace] = {};
  std::vector<float> more_;
};

class Collider2D : public PhysicsBehaviour {
 public:
  Vec2 offset;
  bool isTrigger = false;
  bool usedByEffector = false;
  float friction = 0.4f;
  float bounciness = 0;

  static void Declare(FieldTable<Behaviour>& t) {
    PhysicsBehaviour::Declare(t);
    t.Add("offset", &Collider2D::offset);
    t.Add("isTrigger", &Collider2D::isTrigger);
    t.Add("usedByEffector", &Collider2D::usedByEffector);
    t.Add("friction", &Collider2D::friction);
    t.Add("bounciness", &Collider2D::bounciness);
  }

  // "Box", "Circle", "Capsule", "Polygon", "Edge".
  virtual const char* Kind() const = 0;
  // The geometry in the object's space with the given scale applied; offset included.
  virtual void Describe(Vec2 scale, std::vector<ShapeDesc>& out) const = 0;

  Rigidbody2D* attachedRigidbody() const { return body_; }
  // World bounds of the geometry at the object's current transform.
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  bool IsTouching(const Collider2D* other) const;
  // Has fixtures in the simulation.
  bool inSimulation() const { return !fixtures_.empty(); }
  // Creation order, used to order query results.
  uint64_t serial() const { return serial_; }

  Collider2D();
  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;
  void DumpExtra(JsonOut out, WriteContext& c) const override;

 protected:
  // Values that change the geometry, appended to key; a change rebuilds the fixtures.
  virtual void ShapeKey(std::vector<float>& key) const = 0;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend bool LayersMeet(const b2Fixture* a, const b2Fixture* b);
  // Base fields, then the subclass's shape values.
  void FullShapeKey(std::vector<float>& key) const;
  // What the sync looks at every step, next to the fields above.
  Rigidbody2D* body_ = nullptr;
  unsigned long long syncedVersion_ = 0;
  int builtLayer_ = -1;
  uint32_t builtMask_ = 0;
  BuiltShapeKey builtKey_;
  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
  b2Body* builtOn_ = nullptr;
  Vec2 builtPos_, builtScale_;
  float builtAngle_ = 0;
  bool registered_ = false;
  uint64_t serial_ = 0;
  // Cache of whether the objects hold behaviours that want callbacks.
  // The behaviours told about this collider's contacts (not physics parts), kept until the behaviours
  // of its object or of its body's object change.
  std::vector<Behaviour*> listeners_;
  uint32_t listenerCallbacks_ = 0;  // the contact callbacks any of them overrides (CallbackBits)
  const Object* listenerBodyObject_ = nullptr;
  unsigned long long listenerVersion_ = 0, listenerBodyVersion_ = 0;
  bool listenersKnown_ = false;
};

}  // namespace eng
