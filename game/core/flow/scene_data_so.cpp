/*
 * Turns authored catalogue references into scene entries and checks the catalogue files against
 * the build list. Both the field reader and the content validator go through LoadEntry, so a name
 * is checked and its file read the same way in each. An entry loaded by name remembers that name
 * in asset, which later decides whether it is written back as a name or as an inline object.
 */
#include "game/core/flow/scene_data_so.h"

#include <filesystem>

#include "engine/core/content.h"
#include "engine/core/validate.h"
#include "engine/core/world.h"

namespace beehive {

std::string SceneDataSO::PathOf(const eng::Content& content, const std::string& name) {
  return content.PathOf("catalogue/" + name + ".json");
}

bool SceneDataSO::LoadEntry(eng::Content& content, const std::string& name, SceneDataSO& out, std::string& error) {
  const std::string file = "catalogue/" + name + ".json";
  // Names come from authored content and become part of a path, so separators and ".." are refused
  // before any file is looked up. "forest" passes; "a/b" and an empty name do not.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    error = "bad catalogue entry name \"" + name + "\"";
    return false;
  }
  std::string err;
  const eng::JsonDoc* doc = content.Document(PathOf(content, name), err);
  if (!doc) {
    error = file + ": cannot be read" + (err.empty() ? "" : ": " + err);
    return false;
  }
  std::vector<std::string> errors;
  eng::ReadContext c;
  c.file = file;
  c.errors = &errors;
  // Fields are read into a local entry, so out keeps its old value on every failing path.
  SceneDataSO entry;
  bool ok = eng::ReadFields(eng::RecordTable<SceneDataSO>(), entry, doc->Root(), c);
  // The key is what saves and lookups use, so an entry without one fails even if all its fields
  // parsed.
  if (ok && entry.UniqueName.empty()) {
    c.field = "UniqueName";
    c.Error("missing or empty");
    ok = false;
  }
  if (!ok) {
    // Just the first collected error is passed on; the general message covers a failed read that
    // recorded none.
    error = errors.empty() ? file + ": cannot be read" : errors.front();
    return false;
  }
  entry.asset = name;
  out = entry;
  return true;
}

namespace {
// Every catalogue file must point at a scene of the build list.
[[maybe_unused]] const bool kCatalogueValidator = [] {
  // Runs over the whole catalogue and collects errors instead of stopping, so one bad file does
  // not hide the others.
  eng::AddContentValidator([](eng::Content& content, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    // With an error code, opening a missing catalogue directory gives an empty range instead of
    // throwing.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(fs::path(content.dir()) / "catalogue", ec)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      SceneDataSO entry;
      std::string error;
      const std::string name = e.path().stem().string();
      if (!SceneDataSO::LoadEntry(content, name, entry, error)) {
        errors.push_back(error);
        continue;
      }
      const auto& list = content.buildList();
      // With four scenes in the list, indices 0 to 3 pass, while 4 and the default -1 are
      // reported.
      if (entry.SceneIndex < 0 || entry.SceneIndex >= static_cast<int>(list.size()))
        errors.push_back("catalogue/" + name + ".json: SceneIndex: " + std::to_string(entry.SceneIndex) +
                         " is not in the build list");
    }
  });
  return true;
}();
}  // namespace

}  // namespace beehive

namespace eng {

// Accepts three forms: null resets the value to an unset entry, an object is read inline, and a
// string is looked up in the catalogue. On failure v is left unchanged.
bool FieldTraits<beehive::SceneDataSO>::Read(beehive::SceneDataSO& v, JsonView j, ReadContext& c) {
  if (j.IsNull()) {
    v = {};
    return true;
  }
  if (j.IsObject()) {
    // asset is not in the field table, so it stays empty here and Write later emits the fields
    // again.
    beehive::SceneDataSO entry;
    if (!ReadFields(RecordTable<beehive::SceneDataSO>(), entry, j, c)) return false;
    v = entry;
    return true;
  }
  std::string name;
  if (!j.GetString(name)) return fielddetail::Fail(c, j, "a catalogue entry name");
  // A name can be resolved only through the content of a running world; the null and inline forms
  // need none.
  World* world = World::Current();
  if (!world) {
    c.Error("catalogue entry \"" + name + "\" read without a world");
    return false;
  }
  std::string error;
  beehive::SceneDataSO entry;
  if (!beehive::SceneDataSO::LoadEntry(world->content(), name, entry, error)) {
    c.Error(error);
    return false;
  }
  v = entry;
  return true;
}

void FieldTraits<beehive::SceneDataSO>::Write(const beehive::SceneDataSO& v, JsonOut o, WriteContext& c) {
  // A catalogue entry goes back out as its name alone, so values changed in memory after loading
  // are not written.
  if (!v.asset.empty()) o.SetString(v.asset);
  else WriteFields(RecordTable<beehive::SceneDataSO>(), v, o, c);
}

}  // namespace eng
