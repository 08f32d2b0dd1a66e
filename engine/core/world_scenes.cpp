/*
 * Loads and unloads scenes, at once or spread over frames. Loads by name or index end in
 * BuildSceneFromFile: straight away, through the end-of-frame queue when a frame is running, or as
 * the last stage of an operation that ProcessAsyncOps advances. A load gets its document before it
 * unloads anything, so one that cannot leaves the loaded scenes alone. sceneLoaded is raised last,
 * once the new objects are activated.
 */
#include <algorithm>

#include "engine/core/scene_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

Scene* World::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->isLoaded && !s->persistent && s->name == name) return s.get();
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->isLoaded && !s->persistent) out.push_back(s.get());
  return out;
}

void World::NotifySceneLoaded(Scene& s, LoadSceneMode mode) { sceneLoaded.Raise(s, mode); }

void World::UnloadSceneNow(Scene* s) {
  // The roots stay listed (destroyed ones are skipped by lookups) and go all at once: detaching them
  // one at a time was quadratic in the number of roots.
  auto roots = s->roots;
  unloading_ = s;
  for (Object* r : roots) DestroyNow(r);
  unloading_ = nullptr;
  s->isLoaded = false;
  s->roots.clear();
  // s is no longer marked as loaded, so the search cannot pick it again. With no other scene left
  // active_ stays null, and the next load takes it even when additive.
  if (active_ == s) {
    active_ = nullptr;
    for (auto& x : scenes_)
      if (x->isLoaded && !x->persistent) { active_ = x.get(); break; }
  }
  Compact();
}

namespace {
// Errors collected in the report are logged but do not stop the load. isLoaded is set before
// activation, so code run by ActivateTree can find the scene by name; the roots are copied because
// that code may add more.
Scene* Build(World& w, Scene* scene, JsonView root, const std::string& file, LoadReport& report) {
  SceneBuilder builder(w, report);
  builder.BuildScene(root, scene, file);
  builder.ReadFields();
  scene->isLoaded = true;
  for (const auto& e : report.errors) log::Error(e);
  auto roots = scene->roots;
  for (Object* r : roots) w.ActivateTree(r);
  return scene;
}
}  // namespace

Scene* World::LoadSceneFromText(const std::string& name, const std::string& text, LoadSceneMode mode,
                                LoadReport* report) {
  JsonDoc doc;
  std::string err;
  LoadReport local;
  LoadReport& r = report ? *report : local;
  if (!doc.Parse(text, err)) {
    r.errors.push_back(name + ": not valid JSON: " + err);
    log::Error(r.errors.back());
    lastReport_ = r;
    return nullptr;
  }
  if (mode == LoadSceneMode::Single)
    for (Scene* s : LoadedScenes()) UnloadSceneNow(s);
  Scene* scene = NewScene(name);
  // Set before Build, so objects created without a parent during activation land in the new scene.
  if (mode == LoadSceneMode::Single || !active_) active_ = scene;
  Build(*this, scene, doc.Root(), name, r);
  // Stored before the signal, so a sceneLoaded handler reading lastLoadReport gets this load's
  // errors.
  lastReport_ = r;
  NotifySceneLoaded(*scene, mode);
  return scene;
}

Scene* World::BuildSceneFromFile(const std::string& name, LoadSceneMode mode) {
  LoadReport report;
  std::string err;
  const JsonDoc* doc = content_->SceneExists(name) ? content_->Document(content_->ScenePath(name), err) : nullptr;
  if (!doc) {
    report.errors.push_back("scene \"" + log::Shorten(name) + "\" cannot be loaded" + (err.empty() ? "" : ": " + err));
    log::Error(report.errors.back());
    lastReport_ = report;
    return nullptr;
  }
  if (mode == LoadSceneMode::Single)
    for (Scene* s : LoadedScenes()) UnloadSceneNow(s);
  Scene* scene = NewScene(name);
  scene->file = content_->ScenePath(name);
  if (mode == LoadSceneMode::Single || !active_) active_ = scene;
  Build(*this, scene, doc->Root(), "scenes/" + name + ".json", report);
  lastReport_ = report;
  NotifySceneLoaded(*scene, mode);
  return scene;
}

Scene* World::LoadScene(const std::string& name, LoadSceneMode mode) {
  // The name is captured by value, as the caller's string may be gone by then. nullptr here means
  // queued; a later failure shows only in the log and lastLoadReport.
  if (inFrame_) {
    AtEndOfFrame([this, name, mode] { BuildSceneFromFile(name, mode); });
    return nullptr;
  }
  return BuildSceneFromFile(name, mode);
}

Scene* World::LoadScene(int buildIndex, LoadSceneMode mode) {
  const auto& list = content_->buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  return LoadScene(list[static_cast<std::size_t>(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  if (!content_->SceneExists(name)) {
    log::Error("scene \"" + log::Shorten(name) + "\" cannot be loaded: no such scene file");
    // Finished before it is returned and not queued, so completed is not called; the caller has to
    // look at isDone.
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  asyncOps_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const auto& list = content_->buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    auto op = std::make_shared<AsyncOperation>();
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  return LoadSceneAsync(list[static_cast<std::size_t>(buildIndex)], mode);
}

// The name is not checked until the operation's turn, so an unload asked for right after a load of
// the same scene finds it.
std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->unload_ = true;
  asyncOps_.push_back(op);
  return op;
}

bool World::UnloadScene(const std::string& name) {
  Scene* s = GetSceneByName(name);
  if (!s) return false;
  if (inFrame_) {
    // Like a load: nothing is destroyed under a running behaviour.
    AtEndOfFrame([this, name] {
      // Looked up again, as an earlier end-of-frame function may have unloaded the scene.
      if (Scene* later = GetSceneByName(name)) UnloadSceneNow(later);
    });
    return true;
  }
  UnloadSceneNow(s);
  return true;
}

// Called by Step once a frame, with inFrame_ already false. A load takes at least three frames,
// with progress 0.5, 0.9 and 1; one held at 0.9 also holds up everything queued behind it.
void World::ProcessAsyncOps() {
  // Operations run one at a time, in the order they were asked for.
  if (asyncOps_.empty()) return;
  auto op = asyncOps_.front();
  if (op->unload_) {
    Scene* s = GetSceneByName(op->scene_);
    if (s) UnloadSceneNow(s);
    else op->failed_ = true;
    op->progress_ = 1;
    op->done_ = true;
  } else if (op->stage_ == 0) {
    std::string err;
    if (!content_->Document(content_->ScenePath(op->scene_), err)) {
      log::Error("scene \"" + log::Shorten(op->scene_) + "\" cannot be loaded: " + err);
      op->failed_ = true;
      op->done_ = true;
    } else {
      op->stage_ = 1;
      op->progress_ = 0.5f;
    }
  } else if (op->stage_ == 1) {
    op->stage_ = 2;
    op->progress_ = 0.9f;
  } else if (op->allowSceneActivation) {
    Scene* s = BuildSceneFromFile(op->scene_, op->mode_);
    op->failed_ = s == nullptr;
    op->progress_ = 1;
    op->done_ = true;
  }
  if (op->done_) {
    asyncOps_.erase(asyncOps_.begin());
    if (op->completed) op->completed();
  }
}

}  // namespace eng
