#pragma once
// A world: every loaded scene and object, the frame loop, the clocks and the engine facilities.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/signal.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace eng {

// Progress of an asynchronous scene load or unload.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  // While false a load stops at 0.9 and does not activate.
  bool allowSceneActivation = true;
  std::function<void()> completed;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class World;
  std::string scene_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  bool unload_ = false;
  int stage_ = 0;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

struct LoadReport {
  std::vector<std::string> errors;
};

class World {
 public:
  explicit World(std::shared_ptr<Content> content = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // The world the running code belongs to (the last one constructed and still alive).
  static World* Current();

  TimeState time;
  Content& content() { return *content_; }
  const std::shared_ptr<Content>& contentPtr() const { return content_; }

  // ---- objects ----
  // A new empty active object in the given scene (default: the active scene), or under parent.
  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  // Creates an object tree from a content template; nullptr (logged) when the template is bad.
  Object* Instantiate(const TemplateRef& tmpl, Vec3 position, float rotation = 0, Object* parent = nullptr);
  Object* Instantiate(const std::string& templateName, Vec3 position, float rotation = 0,
                      Object* parent = nullptr) {
    return Instantiate(TemplateRef{templateName}, position, rotation, parent);
  }
  // Deep copy of a live object tree, with references inside the tree pointing at the copies.
  Object* Clone(const Object& original, Vec3 position, float rotation, Object* parent = nullptr);
  // Destroyed at the end of this frame, or after delay seconds of game time.
  void Destroy(Object* o, float delay = 0);
  void Destroy(Behaviour* b);
  // Destroys right away; not to be used from inside the object's own callbacks.
  void DestroyImmediate(Object* o);
  void DontDestroyOnLoad(Object* o);
  void AddBehaviourTo(Object& o, std::unique_ptr<Behaviour> b);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Behaviour* b : behaviours_)
      if (b && !b->destroying_ && (includeInactive || b->object().activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Behaviour* b : behaviours_)
      if (b && !b->destroying_ && (includeInactive || b->object().activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
  }
  // By tag through the world's tag index (creation order), never by looking at every object.
  Object* FindWithTag(const std::string& tag, bool includeInactive = false) const;
  std::vector<Object*> FindObjectsWithTag(const std::string& tag, bool includeInactive = false) const;
  // Calls fn(Object&) for each live object with the tag, in creation order, without making a list.
  template <class F>
  void ForEachWithTag(const std::string& tag, F&& fn, bool includeInactive = false) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return;
    for (Object* o : it->second)
      if (o->IsAlive() && !o->destroying_ && (includeInactive || o->activeInHierarchy())) fn(*o);
  }
  // Behaviours of one kind that enlist themselves while enabled (virtual cameras, canvases), so that
  // nothing searches every behaviour each frame. Kept in the order they were enlisted.
  template <class T>
  void Enlist(T& b) {
    auto& v = enlisted_[std::type_index(typeid(T))];
    if (std::find(v.begin(), v.end(), &b) == v.end()) v.push_back(&b);
  }
  template <class T>
  void Delist(T& b) {
    auto it = enlisted_.find(std::type_index(typeid(T)));
    if (it != enlisted_.end()) std::erase(it->second, static_cast<Behaviour*>(&b));
  }
  // fn(T&) for each enlisted T; fn must not enlist or delist T's.
  template <class T, class F>
  void ForEachEnlisted(F&& fn) const {
    auto it = enlisted_.find(std::type_index(typeid(T)));
    if (it == enlisted_.end()) return;
    for (Behaviour* b : it->second)
      if (b->IsAlive() && !b->destroying_) fn(*static_cast<T*>(b));
  }
  // "Root/Child" in any loaded scene, or "Scene:Root/Child"; also a bare object name anywhere.
  Object* FindObject(const std::string& path) const;
  // Every live object, parents before children, in load order.
  std::vector<Object*> AllObjects() const;
  std::size_t BehaviourCount() const;

  // ---- scenes ----
  // Loads right away outside a frame; from inside a callback the load happens at the end of the frame
  // (and nullptr is returned), so nothing is destroyed under a running behaviour.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Reports progress over frames; holds at 0.9 while allowSceneActivation is false.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  // Like LoadScene: right away outside a frame, at the end of the frame from inside a callback.
  bool UnloadScene(const std::string& name);
  Scene* GetSceneByName(const std::string& name) const;
  std::vector<Scene*> LoadedScenes() const;  // without the persistent one
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* s) { if (s) active_ = s; }
  Scene* persistentScene() const { return persistent_; }
  // Builds a scene from a JSON text (tests); same path as a file load.
  Scene* LoadSceneFromText(const std::string& name, const std::string& text, LoadSceneMode mode, LoadReport* report = nullptr);
  // Raised after every scene load, single or additive.
  Signal<Scene&, LoadSceneMode> sceneLoaded;
  const LoadReport& lastLoadReport() const { return lastReport_; }

  // ---- loop ----
  // One frame of dt seconds of real time.
  void Step(float dt);
  void StepFrames(int frames, float dt);
  void StepSeconds(float seconds, float dt);
  // Tells every behaviour the application is quitting.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  bool inFrame() const { return inFrame_; }
  // How far game time has run past the last fixed step, in steps (0..1): where a pose drawn now sits
  // between the last two physics poses.
  float fixedStepFraction() const {
    const float f = time.fixedDeltaTime > 0 ? fixedAccumulator_ / time.fixedDeltaTime : 0.f;
    return f < 0 ? 0.f : (f > 1 ? 1.f : f);
  }
  void RequestQuit() { quitRequested_ = true; }

  // ---- facilities ----
  template <class T, class... A>
  T* AddSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = s.get();
    systemsByType_[std::type_index(typeid(T))] = raw;
    InsertSystem(std::move(s));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Runs fn at the end of this frame, after destruction (safe point for structural changes).
  void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

  // ---- used by the scene builder and facilities ----
  Object* NewObject(const std::string& name, Scene* scene, Object* parent);
  Behaviour* NewBehaviour(Object& o, const TypeInfo& type);
  // Calls Awake/OnEnable for what a load or instantiate just built.
  void ActivateTree(Object* root);
  void OnActiveChanged(Object& o, bool nowActive);
  void OnEnabledChanged(Behaviour& b);
  Scene* NewScene(const std::string& name);
  // An object's tag changed from oldTag (ObjectTag calls this).
  void RetagObject(Object& o, const std::string& oldTag);

 private:
  friend class Object;
  void InsertSystem(std::unique_ptr<EngineSystem> s);
  // Calls f on every system in order. Iterates a snapshot, so a system added from inside a callback
  // (a facility installed on first use) does not invalidate the loop; it takes part from the next phase.
  template <class F>
  void ForEachSystem(F&& f) {
    std::shared_ptr<const std::vector<EngineSystem*>> list = systemOrder_;
    if (list)
      for (EngineSystem* s : *list) f(*s);
  }
  void RunStarts();
  void DestroyNow(Object* o);
  void DestroyBehaviourNow(Behaviour* b);
  void ProcessDestroys();
  void ProcessAsyncOps();
  void UnloadSceneNow(Scene* s);
  void NotifySceneLoaded(Scene& s, LoadSceneMode mode);
  Scene* BuildSceneFromFile(const std::string& name, LoadSceneMode mode);
  void CallEnable(Behaviour* b);
  void CallDisable(Behaviour* b);
  void Compact();

  std::shared_ptr<Content> content_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* unloading_ = nullptr;  // the scene UnloadSceneNow is emptying
  int nextSceneHandle_ = 1;
  std::vector<std::unique_ptr<Object>> objects_;
  // Objects by tag, each list in creation order; dead entries leave in Compact.
  std::unordered_map<std::string, std::vector<Object*>> tagIndex_;
  std::map<std::type_index, std::vector<Behaviour*>> enlisted_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> fixedList_, updateList_, lateList_, pendingStart_;
  std::vector<Behaviour*> waitingStart_;  // not started yet, not active and enabled at the last look
  bool waitingEnabled_ = false;           // a behaviour got OnEnable since that look
  // References, not pointers: a queued target may be destroyed (and freed) another way first.
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Behaviour>> destroyBehaviourQueue_;
  struct Delayed {
    float at;
    Ref<Object> target;
  };
  std::vector<Delayed> delayed_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, EngineSystem*> systemsByType_;
  std::shared_ptr<const std::vector<EngineSystem*>> systemOrder_;  // systems_ in call order, rebuilt on insert
  std::vector<std::shared_ptr<AsyncOperation>> asyncOps_;
  std::vector<std::function<void()>> endOfFrame_;
  uint64_t nextOrder_ = 1;
  float fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool needsCompact_ = false;
  bool inFrame_ = false;
  LoadReport lastReport_;
};

template <class T>
T* Object::AddBehaviour() {
  auto b = std::make_unique<T>();
  T* raw = b.get();
  world_->AddBehaviourTo(*this, std::move(b));
  return raw;
}

}  // namespace eng
