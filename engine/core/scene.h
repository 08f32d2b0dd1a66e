#pragma once
// Loaded scenes and the build list.
#include <string>
#include <vector>

namespace eng {

class Object;

enum class LoadSceneMode { Single, Additive };

struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;  // unique per load
  bool isLoaded = false;
  bool persistent = false;  // the scene that holds objects kept across loads
  std::vector<Object*> roots;
  std::string file;
};

}  // namespace eng
