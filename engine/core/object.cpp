/*
 * Answers questions about an object's world pose and active state by walking its parent links,
 * since only local values are stored. Two counters shared by all objects stand in for notifying
 * descendants: one stamps transform writes, the other marks every cached active state as stale.
 * Changes of tag and of effective activation are passed on to the world. Code that changes a
 * parent or a flag therefore reads the old state first, changes it, bumps the counter, and only
 * then compares.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <ostream>

#include "engine/core/world.h"

namespace eng {
namespace {
unsigned long long g_transformClock = 0;
}

Object::~Object() = default;

// The new value is in place before the world is called, so the old one is passed along for the
// world to re-index from. An owner that has no world yet just stores the value.
ObjectTag& ObjectTag::operator=(std::string value) {
  if (value == value_) return *this;
  std::string old = std::move(value_);
  value_ = std::move(value);
  if (owner_->world_) owner_->world_->RetagObject(*owner_, old);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const ObjectTag& t) { return out << t.str(); }

// The shared epoch starts at 1 and an object's own at 0, so the first call does the walk. Later
// calls return the cached answer until HierarchyChanged moves the epoch on, whichever object
// caused it.
bool Object::activeInHierarchy() const {
  if (activeEpoch_ == hierarchyEpoch_) return activeCached_;
  bool active = true;
  for (const Object* o = this; o && active; o = o->parent_) active = o->activeSelf_;
  activeCached_ = active;
  activeEpoch_ = hierarchyEpoch_;
  return active;
}

void Object::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes. Under an inactive parent both readings are false, so the
  // world hears nothing although activeSelf_ did change.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  HierarchyChanged();
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) world_->OnActiveChanged(*this, nowActive);
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose and active state have to be taken while the old parent is still linked; after
  // parent_ changes, the same calls would answer for the new place.
  Vec3 wp = position();
  float wr = rotation();
  Vec3 ws = lossyScale();
  bool wasActive = activeInHierarchy();
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  } else if (scene_) {
    auto& r = scene_->roots;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
  }
  parent_ = newParent;
  HierarchyChanged();
  // Detaching to no parent keeps the object in its current scene, where it becomes the last root.
  Scene* newScene = newParent ? newParent->scene_ : scene_;
  if (newParent) {
    newParent->children_.push_back(this);
  } else if (newScene) {
    newScene->roots.push_back(this);
  }
  // Children follow the root into its scene.
  std::vector<Object*> stack{this};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->scene_ = newScene;
    for (Object* c : o->children_) stack.push_back(c);
  }
  if (worldPositionStays) {
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    float pr = newParent ? newParent->rotation() : 0.f;
    // Divides the new parent's scale out again: a world scale of 6 under a parent scaled by 2
    // gives a local scale of 3. An axis on which the parent's scale is 0 takes the world value as
    // it is, which avoids dividing by zero.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    localRotation_ = wr - pr;
    localPosition_ = newParent ? newParent->InverseTransformPoint(wp) : wp;
  }
  // Needed even when the local values were kept, because a different parent alone can move the
  // object in the world.
  TouchTransform();
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) world_->OnActiveChanged(*this, nowActive);
}

// Tries same-named children in turn: for "A/B" with two children called A, a first A without a B
// does not end the search. Children being destroyed are passed over, and an empty path means this
// object.
Object* Object::Find(const std::string& path) const {
  if (path.empty()) return const_cast<Object*>(this);
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Object* c : children_) {
    if (c->name == head && !c->destroying_) {
      if (slash == std::string::npos) return c;
      if (Object* r = c->Find(path.substr(slash + 1))) return r;
    }
  }
  return nullptr;
}

std::string Object::Path() const {
  std::string p = name;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

int Object::SiblingIndex() const {
  // With neither parent nor scene the search runs over the object's own children, does not find
  // it, and gives 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots : children_);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// One clock serves all objects, so a new stamp is higher than every earlier one, on whichever
// object it was made.
void Object::TouchTransform() { version_ = ++g_transformClock; }

// The highest stamp on the way to the root. With a parent at 7 and a child at 5 the child reports
// 7; if the child is then written and gets 8, it reports 8 while the parent stays at 7.
unsigned long long Object::transformVersion() const {
  unsigned long long v = 0;
  for (const Object* o = this; o; o = o->parent_) v = std::max(v, o->version_);
  return v;
}

// Writing the value a transform already has is no move: animation curves resting on a key, tweens at
// their end and followers at their target write every frame, and would otherwise make every facility
// that watches transforms (physics, drawing caches) look at them again.
void Object::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  TouchTransform();
}
void Object::SetLocalRotation(float deg) {
  if (deg == localRotation_) return;
  localRotation_ = deg;
  TouchTransform();
}
void Object::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  TouchTransform();
}

// Scales, then rotates, then translates; InverseTransformPoint undoes these in the opposite order.
// With scale 2, rotation 180 and position (5, 0), the local point (1, 0) becomes (2, 0), then (-2,
// 0), then (3, 0).
Vec3 Object::TransformPoint(Vec3 local) const {
  Vec3 s = lossyScale();
  Vec2 scaled{local.x * s.x, local.y * s.y};
  Vec2 r = mathf::Rotate(scaled, rotation());
  Vec3 p = position();
  return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  Vec3 p = position();
  Vec2 d = mathf::Rotate({world.x - p.x, world.y - p.y}, -rotation());
  Vec3 s = lossyScale();
  return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y, s.z != 0 ? (world.z - p.z) / s.z : world.z - p.z};
}

// Recursive through the parent's TransformPoint, which itself asks for scale, rotation and
// position, so the cost grows faster than the depth of the tree.
Vec3 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

float Object::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

// Multiplies axis by axis and ignores rotation, so the skew from a rotated child under an unevenly
// scaled parent is not represented.
Vec3 Object::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Object::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Object::SetRotation(float deg) { SetLocalRotation(parent_ ? deg - parent_->rotation() : deg); }

void Object::SetPositionAndRotation(Vec3 p, float deg) {
  SetPosition(p);
  SetRotation(deg);
}

Behaviour* Object::AddBehaviour(const TypeInfo& type) {
  // Abstract types are registered without a create function, so they cannot be added.
  if (!type.create) return nullptr;
  auto b = type.create();
  Behaviour* raw = b.get();
  world_->AddBehaviourTo(*this, std::move(b));
  return raw;
}

World& Behaviour::world() const { return object_->world(); }

void Behaviour::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  object_->world().OnEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && !destroying_ && object_->activeInHierarchy(); }

}  // namespace eng
