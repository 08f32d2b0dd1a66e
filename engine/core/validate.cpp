#include "engine/core/validate.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/scene_builder.h"
#include "engine/log/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
std::vector<ContentValidator>& Validators() {
  static std::vector<ContentValidator> v;
  return v;
}

std::vector<std::string> JsonFilesIn(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

void AddContentValidator(ContentValidator v) { Validators().push_back(std::move(v)); }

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
  }
  for (const auto& name : JsonFilesIn(fs::path(contentDir) / "templates")) {
    LoadReport report;
    Scene* scene = world.NewScene("template:" + name);
    SceneBuilder b(world, report);
    b.BuildTemplate(name, scene, nullptr);
    b.ReadFields();
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
  }
  for (auto& v : Validators()) v(*content, errors);
  // A template used by several scenes reports the same fault once.
  std::vector<std::string> unique;
  for (auto& e : errors)
    if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
  return unique;
}

}  // namespace eng
