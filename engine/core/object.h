#pragma once
// Scene objects: name, tag, layer, activation, a 2D transform with parenting, and behaviours.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class World;
struct Scene;
class Object;

// An object's tag. Reads like a string; assigning it keeps the world's tag index up to date, so
// finding objects by tag never compares the tag of every object.
class ObjectTag {
 public:
  explicit ObjectTag(Object* owner) : owner_(owner) {}
  ObjectTag(const ObjectTag&) = delete;
  ObjectTag& operator=(const ObjectTag& other) { return *this = other.value_; }
  ObjectTag& operator=(std::string value);
  ObjectTag& operator=(const char* value) { return *this = std::string(value); }
  operator const std::string&() const { return value_; }
  const std::string& str() const { return value_; }
  bool operator==(const std::string& other) const { return value_ == other; }
  bool operator==(const char* other) const { return value_ == other; }
  friend std::string operator+(const std::string& a, const ObjectTag& b) { return a + b.value_; }
  friend std::string operator+(const char* a, const ObjectTag& b) { return a + b.value_; }
  friend std::string operator+(const ObjectTag& a, const std::string& b) { return a.value_ + b; }
  friend std::string operator+(const ObjectTag& a, const char* b) { return a.value_ + b; }
  friend std::ostream& operator<<(std::ostream& out, const ObjectTag& t);

 private:
  Object* owner_;
  std::string value_ = "Untagged";
};

class alignas(64) Object : public Lifetime {
  // What every facility reads every frame (the parent chain, the transform, activation) comes first
  // and together: a frame after a pause finds it in one or two cache lines instead of four.
  Object* parent_ = nullptr;
  unsigned long long version_ = 0;
  // activeInHierarchy as of hierarchyEpoch_ activeEpoch_: asked many times a frame (every callback
  // checks it), and a walk up the parents each time touched every ancestor.
  mutable unsigned long long activeEpoch_ = 0;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  bool activeSelf_ = true;
  bool destroying_ = false;
  mutable bool activeCached_ = false;

 public:
  int layer = 0;  // 0..31
  ~Object() override;

  std::string name;
  ObjectTag tag{this};

  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }

  // ---- activation ----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  // ---- hierarchy ----
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  Object* root();
  // Keeps the world pose by default, like a re-parent in an editor.
  void SetParent(Object* newParent, bool worldPositionStays = true);
  bool IsChildOf(const Object* ancestor) const;  // true for itself too
  // Child by name, or by a '/'-separated path of names.
  Object* Find(const std::string& path) const;
  // "Root/Child/Grandchild"
  std::string Path() const;
  int SiblingIndex() const;

  // ---- transform (rotation about z in degrees) ----
  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float deg);
  void SetLocalScale(Vec3 s);
  Vec3 position() const;
  float rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(float deg);
  void SetPositionAndRotation(Vec3 p, float deg);
  void Translate(Vec3 d) { SetPosition(position() + d); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 right() const { return mathf::Rotate({1, 0}, rotation()); }
  Vec2 up() const { return mathf::Rotate({0, 1}, rotation()); }
  // Bumped on every transform write of this object or an ancestor's; lets facilities notice moves.
  unsigned long long transformVersion() const;

  // ---- behaviours ----
  template <class T>
  T* AddBehaviour();
  Behaviour* AddBehaviour(const TypeInfo& type);
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
  // Changes (to a value never used before) whenever a behaviour is added or removed; lets facilities
  // cache what they found among the behaviours.
  unsigned long long behavioursVersion() const { return behavioursVersion_; }

  template <class T>
  T* GetBehaviour() const {
    for (auto& b : behaviours_)
      if (!b->destroying_)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (auto& b : behaviours_)
      if (!b->destroying_)
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }
  // The first live behaviour of exactly type T (a registered type nothing derives from), found by its
  // type record instead of a dynamic_cast: for lookups made every frame.
  template <class T>
  T* GetExactBehaviour() const {
    const auto& type = T::StaticType();
    for (auto& b : behaviours_)
      if (!b->destroying_ && &b->Type() == &type) return static_cast<T*>(b.get());
    return nullptr;
  }
  template <class T, class F>
  void ForEachExactBehaviour(F&& fn) const {
    const auto& type = T::StaticType();
    for (auto& b : behaviours_)
      if (!b->destroying_ && &b->Type() == &type) fn(*static_cast<T*>(b.get()));
  }
  // fn(T&) for each live T on this object, without making a list.
  template <class T, class F>
  void ForEachBehaviour(F&& fn) const {
    for (auto& b : behaviours_)
      if (!b->destroying_)
        if (auto* t = dynamic_cast<T*>(b.get())) fn(*t);
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetBehaviourInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetBehaviour<T>()) return t;
    for (Object* c : children_)
      if (auto* t = c->GetBehaviourInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetBehaviourInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->GetBehaviour<T>()) return t;
    return nullptr;
  }
  bool CompareTag(const std::string& t) const { return tag == t; }

 private:
  friend class World;
  friend class SceneBuilder;
  friend class ObjectTag;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetBehaviours<T>()) out.push_back(t);
    for (Object* c : children_) c->CollectInChildren<T>(out, includeInactive);
  }
  void TouchTransform();
  // Any change of an activeSelf or a parent: every object's cached activeInHierarchy is stale.
  static void HierarchyChanged() { ++hierarchyEpoch_; }
  inline static unsigned long long hierarchyEpoch_ = 1;

  World* world_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  unsigned long long behavioursVersion_ = 0;
  uint64_t order_ = 0;
};

}  // namespace eng
