/*
 * Builds input action assets from JSON and looks up or switches the maps inside them. Text, a file
 * and a content document all end in FromView, which walks maps, then actions, then bindings, and
 * copies each field into the new asset. Problems are collected as messages in an error list, and
 * any fault makes the result nullptr, so a caller never receives a half-read asset. The asset owns
 * its maps and the maps own their actions, so the pointers handed out by the lookups last only as
 * long as the asset. A static initializer also registers the same reader as a content validator.
 */
#include "engine/input/input_action_asset.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/content.h"
#include "engine/core/json.h"
#include "engine/core/validate.h"
#include "engine/log/log.h"

namespace eng {
namespace {

// Carries the message prefix and the error list through one FromView call. The list may already
// hold messages about other files, so success is judged by ok, which covers this asset alone, and
// not by whether the list is empty.
struct Reader {
  const std::string& source;
  std::vector<std::string>& errors;
  bool ok = true;
  void Fault(const std::string& where, const std::string& what) {
    errors.push_back(source + ": " + where + ": " + what);
    ok = false;
  }
  // A null counts as missing. On a fault the text comes back empty and ok turns false, so the
  // caller can read several fields in a row and test ok once afterwards.
  std::string Str(JsonView v, const std::string& key, const std::string& where, bool required) {
    std::string out;
    JsonView f = v.Get(key);
    if (f.IsMissing() || f.IsNull()) {
      if (required) Fault(where, "missing field '" + key + "'");
    } else if (!f.GetString(out)) {
      Fault(where, "field '" + key + "' must be a string");
    }
    return out;
  }
};

// The match is case-sensitive, and t keeps its old value when the result is false.
bool ParseType(const std::string& s, InputActionType& t) {
  if (s == "Button") t = InputActionType::Button;
  else if (s == "Value") t = InputActionType::Value;
  else if (s == "PassThrough") t = InputActionType::PassThrough;
  else return false;
  return true;
}

// --validate reads every action asset of the content's input folder.
const bool kValidatorAdded = [] {
  AddContentValidator([](Content& content, std::vector<std::string>& errors) {
    // The parsed asset is dropped at once; only the messages left in errs matter here.
    CheckContentFiles(
        content, "input", ".json",
        [](const std::string& file, JsonView root, std::vector<std::string>& errs) { InputActionAsset::FromView(root, file, errs); },
        errors);
  });
  return true;
}();

}  // namespace

InputActionAsset::~InputActionAsset() = default;  // each action unregisters itself, without callbacks

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const std::string& text, const std::string& source) {
  std::vector<std::string> errors;
  auto asset = FromJson(text, source, errors);
  for (const auto& e : errors) log::Error(e);
  return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const std::string& text, const std::string& source,
                                                             std::vector<std::string>& errors) {
  JsonDoc doc;
  std::string err;
  if (!doc.Parse(text, err)) {
    errors.push_back(source + ": not valid JSON: " + err);
    return nullptr;
  }
  // The asset keeps no JsonView, so doc may go out of scope when this returns.
  return FromView(doc.Root(), source, errors);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromView(JsonView root, const std::string& source,
                                                             std::vector<std::string>& errors) {
  Reader r{source, errors};
  if (!root.IsObject()) {
    errors.push_back(source + ": the root must be an object");
    return nullptr;
  }
  auto asset = std::make_unique<InputActionAsset>();
  asset->name = r.Str(root, "name", "asset", false);
  JsonView schemes = root.Get("controlSchemes");
  // A scheme is either a plain string or an object with a name; elements of other kinds are
  // skipped without a message. A missing list simply runs no rounds.
  for (std::size_t i = 0; schemes.IsArray() && i < schemes.Size(); ++i) {
    std::string s;
    if (schemes.At(i).GetString(s)) asset->controlSchemes.push_back(s);
    else if (schemes.At(i).IsObject()) asset->controlSchemes.push_back(r.Str(schemes.At(i), "name", "controlSchemes", true));
  }
  JsonView maps = root.Get("maps");
  if (!maps.IsArray()) {
    r.Fault("asset", "field 'maps' must be an array");
    return nullptr;
  }
  if (maps.Size() == 0) {
    r.Fault("asset", "field 'maps' holds no map");
    return nullptr;
  }
  for (std::size_t m = 0; m < maps.Size(); ++m) {
    JsonView jm = maps.At(m);
    std::string mwhere = "maps[" + std::to_string(m) + "]";
    std::string mname = r.Str(jm, "name", mwhere, true);
    // This also catches faults noted earlier without a return, such as a scheme object that has no
    // name.
    if (!r.ok) return nullptr;
    // Lookup by name returns the first match, so a second map of the same name could not be
    // reached through it.
    if (asset->TryFindActionMap(mname)) {
      r.Fault(mwhere, "duplicate map name '" + mname + "'");
      return nullptr;
    }
    InputActionMap& map = asset->AddMap(mname);
    map.id = r.Str(jm, "id", mwhere, false);
    JsonView actions = jm.Get("actions");
    if (!actions.IsArray()) {
      r.Fault(mwhere + " '" + mname + "'", "field 'actions' must be an array");
      return nullptr;
    }
    for (std::size_t a = 0; a < actions.Size(); ++a) {
      JsonView ja = actions.At(a);
      std::string awhere = "map '" + mname + "' actions[" + std::to_string(a) + "]";
      std::string aname = r.Str(ja, "name", awhere, true);
      std::string tname = r.Str(ja, "type", awhere, true);
      if (!r.ok) return nullptr;
      // Once the name is known, messages use it instead of the index: "map 'Hero' actions[0]"
      // becomes "action 'Hero/TouchPosition'".
      awhere = "action '" + mname + "/" + aname + "'";
      InputActionType type{};
      if (!ParseType(tname, type)) {
        r.Fault(awhere, "field 'type' is '" + tname + "', expected Button, Value or PassThrough");
        return nullptr;
      }
      InputAction& act = map.AddAction(aname, type);
      act.id = r.Str(ja, "id", awhere, false);
      act.expectedControlType = r.Str(ja, "expectedControlType", awhere, false);
      // "Any" and an empty type mean the same, so only the empty form is stored.
      if (act.expectedControlType == "Any") act.expectedControlType.clear();
      if (!act.expectedControlType.empty() && act.expectedControlType != "Vector2" &&
          act.expectedControlType != "Button" && act.expectedControlType != "Axis")
        r.Fault(awhere, "field 'expectedControlType' is '" + act.expectedControlType + "'");
      JsonView isc = ja.Get("initialStateCheck");
      if (!isc.IsMissing() && !isc.GetBool(act.initialStateCheck))
        r.Fault(awhere, "field 'initialStateCheck' must be true or false");
      // Text in these two fields only causes a warning in the log and the asset still loads; a
      // value that is not a string is a fault.
      for (const char* k : {"interactions", "processors"})
        if (!r.Str(ja, k, awhere, false).empty())
          log::Warning(source + ": " + awhere + ": field '" + k + "' is not supported and is ignored");
      JsonView binds = ja.Get("bindings");
      if (!binds.IsMissing() && !binds.IsArray()) r.Fault(awhere, "field 'bindings' must be an array");
      // The array test is repeated because the fault above does not return.
      for (std::size_t b = 0; binds.IsArray() && b < binds.Size(); ++b) {
        JsonView jb = binds.At(b);
        std::string bwhere = awhere + " bindings[" + std::to_string(b) + "]";
        InputBinding bind;
        bind.path = r.Str(jb, "path", bwhere, true);
        bind.id = r.Str(jb, "id", bwhere, false);
        bind.name = r.Str(jb, "name", bwhere, false);
        bind.groups = r.Str(jb, "groups", bwhere, false);
        act.bindings.push_back(bind);
      }
      // Testing after the whole action lets one run report all faults in its optional fields and
      // bindings; the next action is not read after a fault.
      if (!r.ok) return nullptr;
    }
  }
  // Needed for a fault in the id of a last map without actions, which no test inside the loops
  // sees.
  if (!r.ok) return nullptr;
  return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    log::Error("Cannot read input asset '" + path + "'");
    return nullptr;
  }
  return FromJson(text, path);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromContent(Content& content, const std::string& relative,
                                                                std::vector<std::string>& errors) {
  std::string err;
  const std::string path = content.PathOf(relative);
  const JsonDoc* doc = content.Document(path, err);
  if (!doc) {
    // Swaps the full path at the start of the message for the relative one: with path
    // "/data/input/A.json", the text "/data/input/A.json: bad" becomes "input/A.json: bad". A
    // message that does not start with the path is replaced by a general one.
    if (err.rfind(path, 0) == 0) errors.push_back(relative + err.substr(path.size()));
    else errors.push_back(relative + ": cannot be read");
    return nullptr;
  }
  return FromView(doc->Root(), relative, errors);
}

// Does not look for an existing map of that name; FromView does so before calling. The returned
// reference survives later additions, because the vector holds pointers and not the maps
// themselves.
InputActionMap& InputActionAsset::AddMap(const std::string& mapName) {
  maps_.push_back(std::make_unique<InputActionMap>(mapName));
  maps_.back()->asset_ = this;
  return *maps_.back();
}

InputActionMap& InputActionAsset::FindActionMap(const std::string& mapName) {
  if (InputActionMap* m = TryFindActionMap(mapName)) return *m;
  std::string msg = "Cannot find action map '" + mapName + "' in asset '" + name + "'";
  log::Error(msg);
  throw std::out_of_range(msg);
}

InputActionMap* InputActionAsset::TryFindActionMap(const std::string& mapName) const {
  for (auto& m : maps_)
    if (m->name() == mapName) return m.get();
  return nullptr;
}

// Only the first slash splits, so "Hero/Tap/x" asks map "Hero" for action "Tap/x". If that map is
// missing, the other maps are not tried. A bare name that occurs in several maps gives the one in
// the map added first.
InputAction* InputActionAsset::FindAction(const std::string& nameOrPath) const {
  std::size_t slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    InputActionMap* m = TryFindActionMap(nameOrPath.substr(0, slash));
    return m ? m->TryFindAction(nameOrPath.substr(slash + 1)) : nullptr;
  }
  for (auto& m : maps_)
    if (InputAction* a = m->TryFindAction(nameOrPath)) return a;
  return nullptr;
}

// The pointers do not own the actions; they are ordered by map and then by action, as added.
std::vector<InputAction*> InputActionAsset::AllActions() const {
  std::vector<InputAction*> out;
  for (auto& m : maps_)
    for (auto& a : m->actions()) out.push_back(a.get());
  return out;
}

void InputActionAsset::Enable() {
  for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
  for (auto& m : maps_) m->Disable();
}

}  // namespace eng
