/*
 * Creates, activates, finds and destroys the objects and behaviours of a world, and tells the
 * engine systems about it. New behaviours enter the loop lists that their callback mask selects;
 * ActivateTree then gives them Awake once and OnEnable, which CallDisable later pairs with
 * OnDisable. Destroy only queues, and ProcessDestroys empties the queues through
 * DestroyBehaviourNow and DestroyNow. DestroyNow marks a tree dead but leaves its memory to
 * Compact, which does nothing during a frame, so the raw pointers in the lists can still be tested
 * until then.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/log/log.h"

namespace eng {
namespace {
// Live worlds in construction order; the current one is the newest. (A single "previous" pointer
// dangled when worlds were destroyed in any order other than last-in first-out.)
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> v;
  return v;
}
}  // namespace

namespace {
// Shared by all worlds, so no two changes to objects' behaviour lists get the same version.
unsigned long long g_behavioursClock = 0;
}  // namespace

World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

World::World(std::shared_ptr<Content> content) : content_(std::move(content)) {
  if (!content_) {
    content_ = std::make_shared<Content>();
    content_->InitForTests(".");
  }
  // Registered before the rest of the setup, so Current() already gives this world to whatever
  // that setup calls.
  LiveWorlds().push_back(this);
  TypeRegistry::Get().ResetStatics();
  // Made first, so it starts at the head of scenes_ and FindObject and AllObjects reach its
  // objects before those of later scenes.
  persistent_ = NewScene("DontDestroyOnLoad");
  persistent_->persistent = true;
  persistent_->isLoaded = true;
  active_ = NewScene("Untitled");
  active_->isLoaded = true;
}

// No OnDisable or OnDestroy is called here. All objects and behaviours are marked dead before the
// first is freed, so a reference followed from a destructor reads as unset.
World::~World() {
  // Tear down children first so no object outlives its parent.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
    if (*it) {
      for (auto& b : (*it)->behaviours_) b->MarkDead();
      (*it)->MarkDead();
    }
  // Objects first: a behaviour's destructor may still hand resources back to its facility.
  objects_.clear();
  systems_.clear();
  systemOrder_.reset();
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void World::InsertSystem(std::unique_ptr<EngineSystem> s) {
  systems_.push_back(std::move(s));
  // Stable, so systems with equal Order() keep the order they were inserted in.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
  // A new list replaces the old one instead of changing it, so a holder of the old pointer can
  // finish its walk undisturbed.
  auto order = std::make_shared<std::vector<EngineSystem*>>();
  for (auto& x : systems_) order->push_back(x.get());
  systemOrder_ = std::move(order);
}

Scene* World::NewScene(const std::string& name) {
  auto s = std::make_unique<Scene>();
  s->name = name;
  s->handle = nextSceneHandle_++;
  s->buildIndex = content_->BuildIndexOf(name);
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

// With a parent, the scene argument is ignored and the parent's scene is used. Systems are not
// told of the object here; CreateObject or ActivateTree does that.
Object* World::NewObject(const std::string& name, Scene* scene, Object* parent) {
  auto o = std::make_unique<Object>();
  Object* raw = o.get();
  raw->name = name;
  raw->world_ = this;
  // Objects and behaviours draw from one rising counter, so a later creation has a higher order_.
  raw->order_ = nextOrder_++;
  if (parent) {
    raw->parent_ = parent;
    Object::HierarchyChanged();
    raw->scene_ = parent->scene_;
    parent->children_.push_back(raw);
  } else {
    if (!scene && !active_) {
      // Every loaded scene was unloaded: like an editor, open an empty scene to hold new objects.
      active_ = NewScene("Untitled");
      active_->isLoaded = true;
    }
    raw->scene_ = scene ? scene : active_;
    raw->scene_->roots.push_back(raw);
  }
  objects_.push_back(std::move(o));
  // The newest object has the highest order_, so appending keeps the tag's list sorted, as
  // RetagObject and FindWithTag need.
  tagIndex_[raw->tag.str()].push_back(raw);
  return raw;
}

void World::RetagObject(Object& o, const std::string& oldTag) {
  if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) {
    // Tags are mostly set right after creation: look from the newest end.
    auto& v = it->second;
    auto at = std::find(v.rbegin(), v.rend(), &o);
    if (at != v.rend()) v.erase(std::next(at).base());
  }
  auto& v = tagIndex_[o.tag.str()];
  // Inserts by creation order, not at the end: an object with order 5 goes between 3 and 9.
  // FindWithTag therefore keeps returning the oldest match after a retag.
  auto pos = std::upper_bound(v.begin(), v.end(), &o, [](const Object* a, const Object* b) { return a->order_ < b->order_; });
  v.insert(pos, &o);
}

// Only attaches and lists the behaviour; Awake and OnEnable wait for ActivateTree. Returns nullptr
// for a type that can't be created.
Behaviour* World::NewBehaviour(Object& o, const TypeInfo& type) {
  if (!type.create) return nullptr;
  auto b = type.create();
  Behaviour* raw = b.get();
  raw->object_ = &o;
  raw->order_ = nextOrder_++;
  o.behaviours_.push_back(std::move(b));
  o.behavioursVersion_ = ++g_behavioursClock;
  behaviours_.push_back(raw);
  uint32_t cb = type.callbacks;
  if (cb & kCbFixedUpdate) fixedList_.push_back(raw);
  if (cb & kCbUpdate) updateList_.push_back(raw);
  if (cb & kCbLateUpdate) lateList_.push_back(raw);
  pendingStart_.push_back(raw);
  return raw;
}

// Unlike NewBehaviour, this wakes the behaviour at once when its object is active. On an inactive
// object, ActivateTree does it later.
void World::AddBehaviourTo(Object& o, std::unique_ptr<Behaviour> b) {
  Behaviour* raw = b.get();
  raw->object_ = &o;
  raw->order_ = nextOrder_++;
  o.behaviours_.push_back(std::move(b));
  o.behavioursVersion_ = ++g_behavioursClock;
  behaviours_.push_back(raw);
  uint32_t cb = raw->Type().callbacks;
  if (cb & kCbFixedUpdate) fixedList_.push_back(raw);
  if (cb & kCbUpdate) updateList_.push_back(raw);
  if (cb & kCbLateUpdate) lateList_.push_back(raw);
  pendingStart_.push_back(raw);
  if (o.activeInHierarchy() && !o.destroying_) {
    // Set before the call, so an activation triggered from inside Awake doesn't run Awake again.
    raw->awoken_ = true;
    raw->Awake();
    // Tested after Awake, which may itself have switched the behaviour off.
    if (raw->enabled_ && !raw->destroying_) CallEnable(raw);
  }
}

Object* World::CreateObject(const std::string& name, Object* parent) {
  Object* o = NewObject(name, nullptr, parent);
  ForEachSystem([&](EngineSystem& s) { s.OnObjectActivated(*o); });
  return o;
}

void World::CallEnable(Behaviour* b) {
  if (b->enabledCalled_) return;
  // Set before OnEnable, so a nested call returns early and OnEnable isn't repeated.
  b->enabledCalled_ = true;
  if (!b->started_) waitingEnabled_ = true;
  b->OnEnable();
}

void World::CallDisable(Behaviour* b) {
  // A behaviour that got no OnEnable gets no OnDisable, so callers can pass all behaviours of an
  // object without checking them.
  if (!b->enabledCalled_) return;
  b->enabledCalled_ = false;
  b->MarkDisabled();  // before OnDisable: a disabled behaviour hears no more signals
  b->OnDisable();
}

void World::ActivateTree(Object* root) {
  // An object switched on under an inactive parent stays asleep until that parent is activated.
  if (!root->activeInHierarchy()) return;
  // The order is settled before any callback runs, so callbacks that add or remove children don't
  // disturb the walk. Objects they add are not in it.
  std::vector<Object*> order;
  std::vector<Object*> stack{root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf_ || o->destroying_) continue;
    order.push_back(o);
    // Pushed in reverse so the first child is popped first: for children A and B, A's whole
    // subtree comes before B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (Object* o : order) {
    ForEachSystem([&](EngineSystem& s) { s.OnObjectActivated(*o); });
    // Copy: Awake may add behaviours.
    std::vector<Behaviour*> bs;
    for (auto& b : o->behaviours_) bs.push_back(b.get());
    for (Behaviour* b : bs) {
      // An earlier callback in this walk may have destroyed the behaviour or deactivated its
      // object, so both are tested again for each one.
      if (b->destroying_ || !o->activeInHierarchy()) continue;
      if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
      }
      // Each behaviour gets its OnEnable right after its own Awake, before the next behaviour on
      // the object wakes.
      if (b->enabled_ && !b->destroying_ && o->activeInHierarchy()) CallEnable(b);
    }
  }
}

void World::OnActiveChanged(Object& o, bool nowActive) {
  if (nowActive) {
    ActivateTree(&o);
    return;
  }
  std::vector<Object*> stack{&o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    for (auto& b : x->behaviours_) CallDisable(b.get());
    ForEachSystem([&](EngineSystem& s) { s.OnObjectDeactivated(*x); });
    // A child that is switched off itself was already inactive, so its subtree has nothing to
    // disable.
    for (Object* c : x->children_)
      if (c->activeSelf_) stack.push_back(c);
  }
}

void World::OnEnabledChanged(Behaviour& b) {
  // On an inactive object only the flag counts; ActivateTree reads it when the object becomes
  // active.
  if (!b.object_->activeInHierarchy()) return;
  if (b.enabled_) {
    if (!b.awoken_) {
      b.awoken_ = true;
      b.Awake();
    }
    CallEnable(&b);
  } else {
    CallDisable(&b);
  }
}

void World::Destroy(Object* o, float delay) {
  if (!o || o->destroying_) return;
  if (delay > 0) {
    // Measured in scaled game time: at time 10 a delay of 2.5 falls due at 12.5, and a timeScale
    // of 0 holds it back.
    delayed_.push_back({time.time + delay, Ref<Object>(o)});
    return;
  }
  // Queuing doesn't set destroying_, so the object stays active and can be found until
  // ProcessDestroys. Queuing it twice is harmless, because the second reference reads as unset by
  // then.
  destroyQueue_.emplace_back(o);
}

void World::Destroy(Behaviour* b) {
  if (!b || b->destroying_) return;
  destroyBehaviourQueue_.emplace_back(b);
}

void World::DestroyImmediate(Object* o) {
  if (!o || !o->IsAlive()) return;
  DestroyNow(o);
  // Callbacks have run by now, but during a frame the memory stays until a later Compact.
  Compact();
}

void World::DestroyBehaviourNow(Behaviour* b) {
  if (!b->IsAlive() || b->destroying_) return;
  Object* o = b->object_;
  if (o->activeInHierarchy()) CallDisable(b);
  b->destroying_ = true;
  if (b->awoken_) b->OnDestroy();
  ForEachSystem([&](EngineSystem& s) { s.OnBehaviourDestroyed(*b); });
  b->MarkDead();
  // Entries are set to null instead of erased, so positions in the lists don't shift under a loop
  // that is walking them; Compact removes the nulls.
  std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
  for (auto* list : {&fixedList_, &updateList_, &lateList_, &pendingStart_, &waitingStart_})
    std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
  auto& v = o->behaviours_;
  // This deletes the behaviour at once, without waiting for Compact, so the lists above must have
  // dropped it first.
  v.erase(std::remove_if(v.begin(), v.end(), [b](const auto& p) { return p.get() == b; }), v.end());
  o->behavioursVersion_ = ++g_behavioursClock;
  needsCompact_ = true;
}

void World::DestroyNow(Object* o) {
  if (!o->IsAlive()) return;
  // Subtree in parent-first order.
  std::vector<Object*> tree;
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    tree.push_back(x);
    for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it) stack.push_back(*it);
  }
  // OnDisable runs for the whole subtree before anything is marked as being destroyed, so each
  // callback still finds the tree intact.
  if (o->activeInHierarchy()) {
    for (Object* x : tree) {
      if (!x->activeInHierarchy()) continue;
      for (auto& b : x->behaviours_) CallDisable(b.get());
      ForEachSystem([&](EngineSystem& s) { s.OnObjectDeactivated(*x); });
    }
  }
  // The whole tree is marked before the first OnDestroy, so a Destroy call from there on one of
  // its members is ignored.
  for (Object* x : tree) {
    x->destroying_ = true;
    for (auto& b : x->behaviours_) b->destroying_ = true;
  }
  // A behaviour that never woke gets no OnDestroy.
  for (Object* x : tree)
    for (auto& b : x->behaviours_)
      if (b->awoken_) b->OnDestroy();
  for (Object* x : tree) {
    ForEachSystem([&](EngineSystem& s) {
      for (auto& b : x->behaviours_) s.OnBehaviourDestroyed(*b);
      s.OnObjectDestroyed(*x);
    });
  }
  // Detach the root.
  if (o->parent_) {
    auto& c = o->parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), o), c.end());
  } else if (o->scene_ && o->scene_ != unloading_) {
    // Not done for the scene being unloaded, whose roots can thus still list dead objects.
    auto& r = o->scene_->roots;
    r.erase(std::remove(r.begin(), r.end(), o), r.end());
  }
  // Dead from here on (references read as unset, the loop skips them); the memory is released, and
  // the loop's lists swept, by Compact in one pass outside the frame. (Sweeping every list for every
  // destroyed behaviour made unloading a scene quadratic: 10,000 objects took 0.3 s.)
  for (Object* x : tree) {
    for (auto& b : x->behaviours_) b->MarkDead();
    x->MarkDead();
  }
  needsCompact_ = true;
}

void World::Compact() {
  // During a frame needsCompact_ stays set, so the next call outside one does the work.
  if (!needsCompact_ || inFrame_) return;
  needsCompact_ = false;
  auto live = [](std::vector<Behaviour*>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](Behaviour* b) { return !b || !b->IsAlive(); }), v.end());
  };
  // These sweeps call IsAlive through raw pointers, so they must come before objects_ frees the
  // memory.
  live(behaviours_);
  live(fixedList_);
  live(updateList_);
  live(lateList_);
  live(pendingStart_);
  live(waitingStart_);
  for (auto& [tag, list] : tagIndex_)
    list.erase(std::remove_if(list.begin(), list.end(), [](Object* o) { return !o->IsAlive(); }), list.end());
  // Deleting an object deletes its behaviours; every list is clean of them by now.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o || !o->IsAlive(); }),
                 objects_.end());
}

void World::ProcessDestroys() {
  for (std::size_t i = 0; i < delayed_.size();) {
    if (!delayed_[i].target) {
      // The index stays put after an erase, because the next entry has moved into this place.
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else if (delayed_[i].at <= time.time) {
      destroyQueue_.push_back(delayed_[i].target);
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may queue more destroys; keep going until none are left.
  for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !destroyBehaviourQueue_.empty()); ++guard) {
    // The queue is moved out first, so a destroy requested by a callback lands in the emptied
    // queue for the next pass and can't invalidate this loop. After 16 passes the rest waits for
    // the next call.
    auto bq = std::move(destroyBehaviourQueue_);
    destroyBehaviourQueue_.clear();
    for (auto& b : bq)
      if (b) DestroyBehaviourNow(b.get());
    auto q = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : q)
      if (r) DestroyNow(r.get());
  }
  Compact();
}

void World::DontDestroyOnLoad(Object* o) {
  if (!o) return;
  // Called on a child, this moves the whole tree the child belongs to.
  Object* r = o->root();
  if (r->scene_ == persistent_) return;
  auto& roots = r->scene_->roots;
  roots.erase(std::remove(roots.begin(), roots.end(), r), roots.end());
  persistent_->roots.push_back(r);
  std::vector<Object*> stack{r};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    x->scene_ = persistent_;
    for (Object* c : x->children_) stack.push_back(c);
  }
}

Object* World::FindWithTag(const std::string& tag, bool includeInactive) const {
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return nullptr;
  // The list is in creation order, so the oldest match wins. It may hold dead objects until
  // Compact, hence the IsAlive test.
  for (Object* o : it->second)
    if (o->IsAlive() && !o->destroying_ && (includeInactive || o->activeInHierarchy())) return o;
  return nullptr;
}

std::vector<Object*> World::FindObjectsWithTag(const std::string& tag, bool includeInactive) const {
  std::vector<Object*> out;
  ForEachWithTag(tag, [&](Object& o) { out.push_back(&o); }, includeInactive);
  return out;
}

Object* World::FindObject(const std::string& spec) const {
  std::string sceneName, path = spec;
  auto colon = spec.find(':');
  // "Arena:Canvas/Title" looks only in scene "Arena", for a root "Canvas", and then for "Title"
  // below it. Without a colon all loaded scenes are searched.
  if (colon != std::string::npos) {
    sceneName = spec.substr(0, colon);
    path = spec.substr(colon + 1);
  }
  auto head = path.substr(0, path.find('/'));
  auto rest = path.find('/') == std::string::npos ? std::string() : path.substr(path.find('/') + 1);
  for (auto& s : scenes_) {
    if (!s->isLoaded || (!sceneName.empty() && s->name != sceneName)) continue;
    // Roots may share a name, so a failed lookup under one goes on to the next.
    for (Object* r : s->roots)
      if (r->name == head && !r->destroying_)
        if (Object* f = r->Find(rest)) return f;
  }
  // A bare name that matched no root is tried at any depth; inactive objects count too.
  if (sceneName.empty() && path.find('/') == std::string::npos)
    for (Object* o : AllObjects())
      if (o->name == path) return o;
  return nullptr;
}

std::vector<Object*> World::AllObjects() const {
  std::vector<Object*> out;
  std::vector<Object*> stack;
  for (auto& s : scenes_) {
    if (!s->isLoaded) continue;
    for (auto it = s->roots.rbegin(); it != s->roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      // Skipping a dying object also skips everything below it. Inactive objects are included,
      // parents before children.
      if (!o->IsAlive() || o->destroying_) continue;
      out.push_back(o);
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  return out;
}

std::size_t World::BehaviourCount() const {
  // The list can hold nulls and dead behaviours until Compact, so its size would be too high.
  return static_cast<std::size_t>(
      std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b && !b->destroying_; }));
}

void World::Quit() {
  quitRequested_ = true;
  // References instead of raw pointers, because a callback may destroy behaviours further on;
  // those then read as unset and are skipped. Behaviours created by a callback are not called.
  std::vector<Ref<Behaviour>> all(behaviours_.begin(), behaviours_.end());
  for (auto& b : all)
    if (b) b->OnApplicationQuit();
  // Carries out the destroys the quit callbacks queued.
  ProcessDestroys();
}

}  // namespace eng
