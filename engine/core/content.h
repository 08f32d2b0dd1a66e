#pragma once
// The authored content folder: build list, tags, layers and their collision matrix, cached files.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace eng {

class Content {
 public:
  // Reads "project.json" in dir. Returns false with messages when it is missing or malformed.
  bool Load(const std::string& dir, std::vector<std::string>& errors);
  // A small in-memory project for tests: given scenes, every tag accepted.
  void InitForTests(const std::string& dir, std::vector<std::string> scenes = {});

  const std::string& dir() const { return dir_; }
  const std::vector<std::string>& buildList() const { return buildList_; }
  int BuildIndexOf(const std::string& scene) const;  // -1 when not in the build list
  std::string ScenePath(const std::string& scene) const;
  std::string TemplatePath(const std::string& name) const;
  std::string PathOf(const std::string& relative) const { return dir_ + "/" + relative; }
  bool SceneExists(const std::string& scene) const;
  bool TemplateExists(const std::string& name) const;

  bool TagExists(const std::string& tag) const;
  int LayerIndex(const std::string& name) const;  // -1 when unknown
  const std::string& LayerName(int index) const;
  bool LayersCollide(int a, int b) const;
  uint32_t CollisionMask(int layer) const;  // bit per layer that collides with it
  void SetLayersCollide(int a, int b, bool collide);
  void SetLayerName(int index, const std::string& name) { layers_.at(static_cast<std::size_t>(index)) = name; }

  // Parsed once, kept for the run; nullptr with an error message on failure.
  const JsonDoc* Document(const std::string& path, std::string& error);
  // Lets tests and tools put a file in the cache without writing it to disk.
  void PutDocument(const std::string& path, const std::string& text);

 private:
  std::string dir_;
  std::vector<std::string> buildList_;
  std::set<std::string> tags_;
  bool anyTag_ = false;
  std::array<std::string, 32> layers_{};
  std::array<uint32_t, 32> matrix_{};
  std::map<std::string, std::unique_ptr<JsonDoc>> docs_;
};

// Finds the content folder: explicit, beside the executable, the source tree, or installed.
std::string FindContentDir(const std::string& explicitDir, const std::string& argv0);

}  // namespace eng
