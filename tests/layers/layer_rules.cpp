/*
 * Turns CMake text into a list of libraries and checks include lines and declared library edges
 * against a fixed order of folders. ParseLibraries yields the list that CheckLayers takes next to
 * the source texts. CheckLayers first walks the includes and notes which library uses which, then
 * compares the declared edges with those notes, and last searches the declarations for cycles.
 * Both kinds of edge go through Forbidden, which sorts folders with PlaceOf.
 */
#include "layers/layer_rules.h"

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>

namespace layers {
namespace {

// Spells out the order held as numbers in kEngineLevels; a change to one needs the same change in
// the other.
const char* kEngineRule =
    "engine layers: log < core < tasks, input, audio, render, physics < ui, animation, tween < camera, platform "
    "< timeline (a folder includes only lower layers)";
const char* kEngineNeverGame = "the engine never includes the game";
const char* kGroundRule = "the ground floor game/core includes nothing above it";
const char* kFeatureRule = "feature folders never include the flow (game/core/flow)";
const char* kAppRule = "nothing includes the app";
const char* kDeclareRule = "every library declares exactly the libraries it includes";

// Folders with the same number are peers and may not include each other: physics and render are
// both 2, and Forbidden asks for a strictly lower level.
const std::map<std::string, int> kEngineLevels = {
    {"log", 0},    {"core", 1},      {"tasks", 2}, {"input", 2},  {"audio", 2},  {"render", 2},
    {"physics", 2}, {"ui", 3},       {"animation", 3}, {"tween", 3}, {"camera", 4}, {"platform", 4},
    {"timeline", 5},
};

enum class Floor { Engine, Ground, Feature, Flow, App, Other };

struct Place {
  Floor floor = Floor::Other;
  int level = -1;  // engine layer; -1 for a folder outside the engine's list
};

// Only the exact folder game/core is the ground. The flow is tested before the general game/
// prefix, which it also matches and which would make it a feature.
Place PlaceOf(const std::string& folder) {
  if (folder.rfind("engine/", 0) == 0) {
    // Drops the seven characters of "engine/", so engine/core looks up core and gets level 1.
    auto it = kEngineLevels.find(folder.substr(7));
    return {Floor::Engine, it == kEngineLevels.end() ? -1 : it->second};
  }
  if (folder == "game/core") return {Floor::Ground};
  if (folder == "game/core/flow" || folder.rfind("game/core/flow/", 0) == 0) return {Floor::Flow};
  if (folder.rfind("game/", 0) == 0) return {Floor::Feature};
  if (folder == "app" || folder.rfind("app/", 0) == 0) return {Floor::App};
  return {Floor::Other};
}

// The rule an edge from one folder to another breaks, or "" when the layers allow it. Edges between
// feature folders are allowed here; whether they are declared is checked against the libraries.
std::string Forbidden(const std::string& from, const std::string& to) {
  const Place f = PlaceOf(from), t = PlaceOf(to);
  // Comes before the switch because it holds for every source folder, the flow included, which the
  // switch lets include anything.
  if (t.floor == Floor::App) return kAppRule;
  switch (f.floor) {
    case Floor::Engine:
      if (t.floor != Floor::Engine) return kEngineNeverGame;
      if (f.level < 0) return from + " has no engine layer; " + kEngineRule;
      if (t.level < 0) return to + " has no engine layer; " + kEngineRule;
      return t.level < f.level ? "" : kEngineRule;
    case Floor::Ground:
      return t.floor == Floor::Engine || t.floor == Floor::Ground ? "" : kGroundRule;
    case Floor::Feature:
      return t.floor == Floor::Flow ? kFeatureRule : "";
    default:
      return "";
  }
}

// A path without a slash gives an empty folder, which Checked refuses, so an include by bare file
// name is passed over.
std::string Folder(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

bool Checked(const std::string& folder) {
  // The added slash keeps a folder such as engineering/x from counting as engine.
  for (const char* top : {"engine", "game", "app"})
    if (folder == top || folder.rfind(std::string(top) + "/", 0) == 0) return true;
  return false;
}

}  // namespace

std::vector<Library> ParseLibraries(const std::string& cmakeText) {
  std::vector<Library> out;
  // The argument part runs to the first closing bracket and may span several lines.
  static const std::regex call(R"re(beehive_module\(([^)]*)\))re");
  for (auto it = std::sregex_iterator(cmakeText.begin(), cmakeText.end(), call); it != std::sregex_iterator(); ++it) {
    std::istringstream words((*it)[1].str());
    Library lib;
    if (!(words >> lib.name >> lib.folder)) continue;
    if (lib.name.find('$') != std::string::npos || lib.folder.find('$') != std::string::npos) continue;
    std::string w;
    while (words >> w) lib.uses.insert(w);
    out.push_back(std::move(lib));
  }
  // Only the code base's own libraries count as uses.
  std::set<std::string> names;
  // Names are gathered in full before filtering, since a library may use one that is declared
  // further down.
  for (const auto& l : out) names.insert(l.name);
  for (auto& l : out)
    for (auto u = l.uses.begin(); u != l.uses.end();) u = names.count(*u) ? std::next(u) : l.uses.erase(u);
  return out;
}

std::vector<std::string> CheckLayers(const std::vector<SourceFile>& files, const std::vector<Library>& libraries) {
  std::vector<std::string> faults;
  std::map<std::string, const Library*> byFolder, byName;
  for (const auto& l : libraries) {
    byFolder[l.folder] = &l;
    byName[l.name] = &l;
  }
  // library name -> names of the libraries its files include
  std::map<std::string, std::set<std::string>> included;

  // Matches quoted includes only; angle brackets and lines commented out with slashes do not
  // match.
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& file : files) {
    const std::string from = Folder(file.path);
    if (!Checked(from)) continue;
    auto lib = byFolder.find(from);
    // Reported once per file. The app may go without a library, and its includes then get the
    // layer check alone.
    if (lib == byFolder.end() && PlaceOf(from).floor != Floor::App)
      faults.push_back(file.path + ": the folder " + from + " is no library in CMakeLists.txt; " + kDeclareRule);
    std::istringstream lines(file.text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1].str();
      const std::string to = Folder(target);
      if (to == from || !Checked(to)) continue;
      const std::string where = file.path + ":" + std::to_string(number) + ": #include \"" + target + "\" (" + from +
                                " -> " + to + "): ";
      if (std::string rule = Forbidden(from, to); !rule.empty()) {
        faults.push_back(where + rule);
        // One include gives at most one fault, and a forbidden one is not counted as use of the
        // library.
        continue;
      }
      if (lib == byFolder.end()) continue;
      auto used = byFolder.find(to);
      if (used == byFolder.end()) {
        faults.push_back(where + to + " is no library in CMakeLists.txt; " + kDeclareRule);
        continue;
      }
      included[lib->second->name].insert(used->second->name);
      if (!lib->second->uses.count(used->second->name)) {
        std::string rule = PlaceOf(from).floor == Floor::Feature && PlaceOf(to).floor == Floor::Feature
                               ? "feature folders include each other only along edges declared in CMakeLists.txt"
                               : kDeclareRule;
        faults.push_back(where + lib->second->name + " does not declare " + used->second->name + "; " + rule);
      }
    }
  }

  for (const auto& l : libraries) {
    for (const auto& u : l.uses) {
      // at() throws on an unknown name, so uses may hold only names from this list, as
      // ParseLibraries ensures.
      const Library& used = *byName.at(u);
      if (std::string rule = Forbidden(l.folder, used.folder); !rule.empty())
        faults.push_back("CMakeLists.txt: " + l.name + " declares " + u + " (" + l.folder + " -> " + used.folder +
                         "): " + rule);
      else if (!included[l.name].count(u))
        faults.push_back("CMakeLists.txt: " + l.name + " declares " + u + " but no file in " + l.folder +
                         " includes anything from " + used.folder + "; " + kDeclareRule);
    }
  }

  // The declared edges form no cycle (static libraries that need each other cannot be layered).
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  // Depth-first walk along the declared edges; a std::function lets the lambda call itself.
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    state[n] = 1;
    path.push_back(n);
    for (const auto& u : byName.at(n)->uses) {
      if (state[u] == 1) {
        std::string cycle;
        // The cycle starts where u stands on the path: with game_audio, game_hero on it and u
        // being game_audio, the text reads game_audio -> game_hero -> game_audio.
        for (auto it = std::find(path.begin(), path.end(), u); it != path.end(); ++it) cycle += *it + " -> ";
        faults.push_back("CMakeLists.txt: the declared libraries form a cycle: " + cycle + u);
      } else if (state[u] == 0) {
        visit(u);
      }
    }
    path.pop_back();
    // Marked done, a library that several others share is neither walked again nor taken for a
    // cycle.
    state[n] = 2;
  };
  for (const auto& l : libraries)
    if (state[l.name] == 0) visit(l.name);
  return faults;
}

}  // namespace layers
