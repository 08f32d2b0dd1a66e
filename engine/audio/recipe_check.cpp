// --validate reads the sound recipes the build renders into the game's clips (audio/recipes.json, when
// the content has one): a file the generator would refuse, or two sounds of one name, is reported with
// the file and the entry.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/validate.h"
#include "tools/sfxgen/recipe.h"

namespace eng {
namespace {

[[maybe_unused]] const bool kValidatorAdded = [] {
  AddContentValidator([](Content& content, std::vector<std::string>& errors) {
    const std::string file = content.PathOf("audio/recipes.json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // content without made sounds
    sfxgen::Recipes recipes;
    std::string error;
    if (!sfxgen::LoadRecipes(file, recipes, error)) {
      if (error.rfind(file, 0) == 0) error.replace(0, file.size(), "audio/recipes.json");
      errors.push_back(error);
      return;
    }
    std::set<std::string> seen;
    for (const auto& s : recipes.sounds)
      if (!seen.insert(s.name).second) errors.push_back("audio/recipes.json: sound '" + s.name + "': named twice");
    for (const auto& m : recipes.music)
      if (!seen.insert(m.name).second) errors.push_back("audio/recipes.json: music '" + m.name + "': name already used");
  });
  return true;
}();

}  // namespace
}  // namespace eng
