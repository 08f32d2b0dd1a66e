/*
 * Holds one shared, ordered list of layer names; a lookup is a linear scan that returns a position
 * in it. New lists, from code or from project.json, go through Set, which keeps "Default" among
 * them. Indices follow the current list, so replacing it can change what an earlier index means.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

#include "engine/core/content.h"
#include "engine/log/log.h"

namespace eng {
namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> v{"Default"};
  return v;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
}
const std::vector<std::string>& SortingLayers::Names() { return List(); }

int SortingLayers::IndexOf(const std::string& name) {
  const auto& v = List();
  // The first match wins, so a repeated name never yields its later position.
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == name) return static_cast<int>(i);
  return -1;
}
int SortingLayers::DefaultIndex() { return std::max(0, IndexOf("Default")); }

void SortingLayers::LoadFromContent(Content& content) {
  std::string err;
  const JsonDoc* doc = content.Document(content.PathOf("project.json"), err);
  if (!doc) return;
  JsonView arr = doc->Root().Get("sortingLayers");
  if (arr.IsMissing()) return;
  if (!arr.IsArray()) {
    log::Error("project.json: field sortingLayers must be a list of names");
    return;
  }
  // An entry that is not a name is logged and dropped, and later names close up.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < arr.Size(); ++i) {
    std::string n;
    if (arr.At(i).GetString(n)) names.push_back(n);
    else log::Error("project.json: sortingLayers[" + std::to_string(i) + "] is not a name");
  }
  Set(std::move(names));
}

void SortingLayers::Reset() { List() = {"Default"}; }

}  // namespace eng
