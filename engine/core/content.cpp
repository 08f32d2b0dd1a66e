/*
 * Holds the project's settings and a cache of parsed JSON files. Load resets everything, then
 * fills the build list, tags and layers from project.json, and last the collision matrix, which
 * needs the layer names. Scene and template lookups build a path from a plain name and accept
 * either a cached document or a file on disk. FindContentDir stands apart and picks the folder to
 * load.
 */
#include "engine/core/content.h"

#include <filesystem>

#include "engine/core/product.h"

namespace eng {
namespace fs = std::filesystem;

bool Content::Load(const std::string& dir, std::vector<std::string>& errors) {
  dir_ = dir;
  buildList_.clear();
  tags_ = {"Untagged"};
  anyTag_ = false;
  layers_ = {};
  layers_[0] = "Default";
  // All bits set: each layer collides with every other until ignoreCollisions clears a pair.
  matrix_.fill(0xffffffffu);
  // Frees the parsed documents, so pointers handed out by Document end here.
  docs_.clear();
  const std::string file = dir + "/project.json";
  std::string text, err;
  if (!ReadTextFile(file, text)) {
    errors.push_back(file + ": cannot be read");
    return false;
  }
  JsonDoc doc;
  if (!doc.Parse(text, err)) {
    errors.push_back(file + ": not valid JSON: " + err);
    return false;
  }
  JsonView root = doc.Root();
  // Faults past this point are collected rather than returned at once, so one run reports them
  // all.
  bool ok = true;
  auto strings = [&](const char* key, auto&& each) {
    JsonView a = root.Get(key);
    if (a.IsMissing()) return;
    if (!a.IsArray()) {
      errors.push_back(file + ": \"" + key + "\" must be an array");
      ok = false;
      return;
    }
    for (std::size_t i = 0; i < a.Size(); ++i) {
      std::string s;
      if (!a.At(i).GetString(s)) {
        errors.push_back(file + ": " + key + "[" + std::to_string(i) + "] must be a string");
        ok = false;
        continue;
      }
      each(i, s);
    }
  };
  strings("scenes", [&](std::size_t, const std::string& s) { buildList_.push_back(s); });
  strings("tags", [&](std::size_t, const std::string& s) { tags_.insert(s); });
  strings("layers", [&](std::size_t i, const std::string& s) {
    // Each row of the matrix is a 32-bit mask, so a layer index has to stay below 32.
    if (i < 32) layers_[i] = s;
    else { errors.push_back(file + ": at most 32 layers"); ok = false; }
  });
  JsonView ign = root.Get("ignoreCollisions");
  for (std::size_t i = 0; i < ign.Size(); ++i) {
    std::string a, b;
    JsonView p = ign.At(i);
    // The order matters: GetString fills a and b before LayerIndex looks them up.
    if (!p.IsArray() || p.Size() != 2 || !p.At(0).GetString(a) || !p.At(1).GetString(b) || LayerIndex(a) < 0 ||
        LayerIndex(b) < 0) {
      errors.push_back(file + ": ignoreCollisions[" + std::to_string(i) + "] must name two known layers");
      ok = false;
      continue;
    }
    SetLayersCollide(LayerIndex(a), LayerIndex(b), false);
  }
  return ok;
}

void Content::InitForTests(const std::string& dir, std::vector<std::string> scenes) {
  dir_ = dir;
  buildList_ = std::move(scenes);
  // Makes TagExists accept every tag; Load turns it off again.
  anyTag_ = true;
  layers_ = {};
  layers_[0] = "Default";
  matrix_.fill(0xffffffffu);
}

int Content::BuildIndexOf(const std::string& scene) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == scene) return static_cast<int>(i);
  return -1;
}

std::string Content::ScenePath(const std::string& scene) const { return dir_ + "/scenes/" + scene + ".json"; }
std::string Content::TemplatePath(const std::string& name) const { return dir_ + "/templates/" + name + ".json"; }

namespace {
// Names are plain file names: no folders, no way out of the content folder.
bool SafeName(const std::string& n) {
  // The name is joined into a path as it stands, so separators and the dot names are refused
  // first.
  if (n.empty() || n.size() > 128) return false;
  for (char c : n)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return n != "." && n != "..";
}
}  // namespace

bool Content::SceneExists(const std::string& scene) const {
  if (!SafeName(scene)) return false;
  // A document added with PutDocument counts as existing without a file.
  return docs_.count(ScenePath(scene)) || fs::exists(ScenePath(scene));
}
bool Content::TemplateExists(const std::string& name) const {
  if (!SafeName(name)) return false;
  return docs_.count(TemplatePath(name)) || fs::exists(TemplatePath(name));
}

bool Content::TagExists(const std::string& tag) const { return anyTag_ || tags_.count(tag) > 0; }

int Content::LayerIndex(const std::string& name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < 32; ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& Content::LayerName(int index) const {
  // The return is a reference, so the empty result needs an object that outlives the call.
  static const std::string none;
  return index >= 0 && index < 32 ? layers_[static_cast<std::size_t>(index)] : none;
}

bool Content::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

uint32_t Content::CollisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? matrix_[static_cast<std::size_t>(layer)] : 0;
}

// Both rows are written to keep the matrix symmetric: separating 2 and 5 clears bit 5 of row 2 and
// bit 2 of row 5. Both indices must be 0 to 31, as there is no range check here.
void Content::SetLayersCollide(int a, int b, bool collide) {
  auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (collide) {
    matrix_[ua] |= 1u << b;
    matrix_[ub] |= 1u << a;
  } else {
    matrix_[ua] &= ~(1u << b);
    matrix_[ub] &= ~(1u << a);
  }
}

// Failures are not cached, so the next call reads the file again. The pointer belongs to the cache
// and holds until Load clears it or PutDocument replaces the entry.
const JsonDoc* Content::Document(const std::string& path, std::string& error) {
  auto it = docs_.find(path);
  if (it != docs_.end()) return it->second.get();
  std::string text;
  if (!ReadTextFile(path, text)) {
    error = "cannot read " + path;
    return nullptr;
  }
  auto doc = std::make_unique<JsonDoc>();
  if (!doc->Parse(text, error)) {
    error = path + ": not valid JSON: " + error;
    return nullptr;
  }
  return (docs_[path] = std::move(doc)).get();
}

void Content::PutDocument(const std::string& path, const std::string& text) {
  auto doc = std::make_unique<JsonDoc>();
  std::string err;
  doc->Parse(text, err);
  docs_[path] = std::move(doc);
}

std::string FindContentDir(const std::string& explicitDir, const std::string& argv0) {
  auto isContent = [](const fs::path& p) { return fs::exists(p / "project.json"); };
  // An explicit folder is returned without looking for project.json, so a wrong one shows up as an
  // error in Load.
  if (!explicitDir.empty()) return explicitDir;
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  if (ec) exe = fs::path(argv0);
  fs::path exeDir = exe.parent_path();
  // The first match wins. For /opt/game/bin/app these are /opt/game/bin/content, /opt/game/content
  // and /opt/game/share/<product name>/content.
  std::vector<fs::path> candidates = {exeDir / "content", exeDir.parent_path() / "content",
                                      exeDir.parent_path() / "share" / CurrentProduct().name / "content"};
#ifdef ENG_SOURCE_CONTENT_DIR
  candidates.push_back(fs::path(ENG_SOURCE_CONTENT_DIR));
#endif
  candidates.push_back(fs::current_path(ec) / "content");
  for (auto& c : candidates)
    if (isContent(c)) return c.string();
  return {};
}

}  // namespace eng
