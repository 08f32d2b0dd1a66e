#pragma once
// Named sorting layers, drawn in list order (the first is at the back).
#include <string>
#include <vector>

namespace eng {

class Content;

class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);  // "Default" is added at the front when missing
  static const std::vector<std::string>& Names();
  // -1 for an unknown name.
  static int IndexOf(const std::string& name);
  // Index of "Default".
  static int DefaultIndex();
  // Reads the "sortingLayers" list of the content's project file, if it has one.
  static void LoadFromContent(Content& content);
  static void Reset();
};

}  // namespace eng
