/*
 * Builds the scenes and templates of a content folder in a scratch world and gathers every problem
 * as a line of text. ValidateContent loads the content, gives up if that fails, then passes each
 * scene and template through a SceneBuilder and CheckRequires, and last runs the validators
 * registered through AddContentValidator. These steps append to one errors vector, which is
 * stripped of duplicates at the end. The JSON helpers walk a folder's files in name order or
 * search a parsed document for a behaviour type, and report paths relative to the content folder.
 */
#include "engine/core/validate.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene_builder.h"
#include "engine/log/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
std::vector<ContentValidator>& Validators() {
  // Created on first use, so a validator can be added during static initialisation whatever order
  // the source files are initialised in.
  static std::vector<ContentValidator> v;
  return v;
}

// Every behaviour of every object under `o` has the behaviours it declares it requires on its object.
void CheckRequires(const Object& o, const std::string& file, std::vector<std::string>& errors) {
  for (const auto& b : o.behaviours()) {
    for (const Requirement& r : b->Type().required.Items()) {
      bool found = false;
      // A behaviour can't meet its own requirement, but two behaviours of a type that requires
      // itself meet each other's.
      for (const auto& other : o.behaviours()) found = found || (other.get() != b.get() && r.satisfiedBy(*other));
      if (!found)
        errors.push_back(file + ": " + o.Path() + ": " + b->Type().name + ": requires a " + r.name + " on its object");
    }
  }
  for (const Object* c : o.children()) CheckRequires(*c, file, errors);
}

std::vector<std::string> JsonFilesIn(const fs::path& dir) {
  std::vector<std::string> out;
  // With an error code, a folder that can't be opened gives an empty list instead of an exception.
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting keeps the order of messages the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

void AddContentValidator(ContentValidator v) { Validators().push_back(std::move(v)); }

bool DocumentUsesBehaviour(JsonView v, const std::string& type) {
  if (v.IsArray()) {
    for (std::size_t i = 0; i < v.Size(); ++i)
      if (DocumentUsesBehaviour(v.At(i), type)) return true;
  } else if (v.IsObject()) {
    std::string t;
    // Any object with a matching "type" string counts, wherever it sits in the document; the
    // search stops at the first one.
    if (v.Get("type").GetString(t) && t == type) return true;
    for (const std::string& k : v.Keys())
      if (DocumentUsesBehaviour(v.Get(k), type)) return true;
  }
  return false;
}

std::string FirstFileUsingBehaviour(Content& content, const std::string& type) {
  std::string first;
  std::vector<std::string> ignored;  // unreadable files are reported by the scene and template checks
  for (const char* folder : {"scenes", "templates"})
    CheckContentFiles(
        content, folder, ".json",
        [&](const std::string& file, JsonView root, std::vector<std::string>&) {
          // Scenes are walked before templates, so a scene file wins. Later files are still
          // opened, but no longer searched.
          if (first.empty() && DocumentUsesBehaviour(root, type)) first = file;
        },
        ignored);
  return first;
}

std::string ContentRelative(const Content& content, const std::string& path) {
  // The slash keeps a sibling folder from matching: with dir "data", "data/scenes/a.json" becomes
  // "scenes/a.json", while "database/a.json" is returned unchanged.
  const std::string prefix = content.dir() + "/";
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

void CheckContentFiles(Content& content, const std::string& folder, const std::string& suffix,
                       const ContentFileCheck& check, std::vector<std::string>& errors) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(fs::path(content.dir()) / folder, ec)) {
    const std::string n = e.path().filename().string();
    // The strict size test skips a file named just like the suffix and keeps the subtraction from
    // wrapping. For "jar.controller.json" (19 characters) and ".controller.json" (16) the
    // comparison starts at 3.
    if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  for (const auto& n : names) {
    const std::string rel = folder + "/" + n;
    std::string err;
    const JsonDoc* doc = content.Document(content.PathOf(rel), err);
    if (!doc) {
      const std::string full = content.PathOf(rel);
      // The error may already name the file by its full path. That is shortened to the relative
      // one, and the prefix is added only if the message doesn't start with it, so the file isn't
      // named twice.
      std::size_t at = err.find(full);
      if (at != std::string::npos) err.replace(at, full.size(), rel);
      errors.push_back(err.rfind(rel, 0) == 0 ? err : rel + ": " + err);
      continue;
    }
    check(rel, doc->Root(), errors);
  }
}

std::vector<std::string> ValidateContent(const std::string& contentDir) {
  std::vector<std::string> errors;
  auto content = std::make_shared<Content>();
  if (!content->Load(contentDir, errors)) return errors;
  for (const auto& s : content->buildList())
    if (!content->SceneExists(s)) errors.push_back(contentDir + "/project.json: scenes: no file for scene \"" + s + "\"");

  // Building runs no behaviour code: nothing is activated.
  World world(content);
  for (const auto& name : JsonFilesIn(fs::path(contentDir) / "scenes")) {
    std::string err;
    const JsonDoc* doc = content->Document(content->ScenePath(name), err);
    if (!doc) {
      errors.push_back(err);
      continue;
    }
    LoadReport report;
    Scene* scene = world.NewScene(name);
    SceneBuilder b(world, report);
    b.BuildScene(doc->Root(), scene, "scenes/" + name + ".json");
    b.ReadFields();
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    for (const Object* root : scene->roots) CheckRequires(*root, "scenes/" + name + ".json", errors);
  }
  for (const auto& name : JsonFilesIn(fs::path(contentDir) / "templates")) {
    LoadReport report;
    // The prefix tells a template's scene from a real scene of the same name in this world.
    Scene* scene = world.NewScene("template:" + name);
    SceneBuilder b(world, report);
    b.BuildTemplate(name, scene, nullptr);
    b.ReadFields();
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    for (const Object* root : scene->roots) CheckRequires(*root, "templates/" + name + ".json", errors);
  }
  for (auto& v : Validators()) v(*content, errors);
  // A template used by several scenes reports the same fault once.
  std::vector<std::string> unique;
  // Searching the results keeps the order in which problems were first found, which sorting would
  // lose.
  for (auto& e : errors)
    if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
  return unique;
}

}  // namespace eng
