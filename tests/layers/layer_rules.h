#pragma once
// The layers of the code base, checked against the #include lines of the sources and the libraries
// CMakeLists.txt declares (one library per folder, beehive_module(name folder libraries...)).
//
//   engine: log < core < tasks, input, audio, render, physics < ui, animation, tween < camera, platform
//           < timeline; a folder includes only lower layers, and the engine never includes the game.
//   game:   core (the ground floor) < feature folders < core/flow (the game flow). The ground includes
//           nothing above it, feature folders never include the flow, and a feature folder includes
//           another only along an edge its library declares.
//   every library declares exactly the libraries its files include, and the declared edges have no cycle.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct SourceFile {
  std::string path;  // from the source root: "game/core/services.h"
  std::string text;
};

struct Library {
  std::string name;    // "game_core"
  std::string folder;  // "game/core"
  std::set<std::string> uses;  // names of the declared libraries of the code base (third-party left out)
};

// The beehive_module(...) lines of a CMakeLists.txt text; entries built with variables are skipped.
std::vector<Library> ParseLibraries(const std::string& cmakeText);

// One line per fault: the file, the include and the rule it breaks; or the library and the rule.
std::vector<std::string> CheckLayers(const std::vector<SourceFile>& files, const std::vector<Library>& libraries);

}  // namespace layers
