// The include lines of the sources keep the layers, and CMakeLists.txt declares what each library uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "layers/layer_rules.h"

namespace fs = std::filesystem;

namespace {

// Cuts the last part off the content path, so the content folder must sit directly in the source
// root and the path must not end in a slash.
std::string SourceRoot() {
  std::string content = BEEHIVE_CONTENT_DIR;
  return content.substr(0, content.rfind('/'));
}

// A file that cannot be opened reads as empty text rather than an error, which is why the tree
// test checks for known library names.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<layers::SourceFile> SourcesUnder(const std::string& root) {
  std::vector<layers::SourceFile> files;
  // The same three top folders that the rules check. The directory iterator throws if one of them
  // does not exist.
  for (const char* top : {"engine", "game", "app"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(root) / top)) {
      const auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      // Paths are made relative to the root with forward slashes, because the rules split folders
      // at '/' and compare them with names such as game/core.
      files.push_back({fs::relative(e.path(), root).generic_string(), ReadAll(e.path())});
    }
  }
  return files;
}

// Puts each fault on its own indented line under the assertion message; no faults give an empty
// text.
std::string Lines(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += "\n  " + s;
  return out;
}

TEST(Layers, TheSourceTreeKeepsItsLayers) {
  const std::string root = SourceRoot();
  const auto libraries = layers::ParseLibraries(ReadAll(fs::path(root) / "CMakeLists.txt"));
  const auto files = SourcesUnder(root);
  // Both halves and both game floors are there, so an empty result means something.
  std::set<std::string> names;
  for (const auto& l : libraries) names.insert(l.name);
  for (const char* n : {"eng_log", "eng_core", "eng_physics", "eng_render", "eng_timeline", "game_core", "game_flow",
                        "game_ui", "game_persistence"})
    EXPECT_TRUE(names.count(n)) << n << " is not declared in CMakeLists.txt";
  // Stops the test here if the walk found too little, since CheckLayers on an empty file list
  // would find no include faults.
  ASSERT_GT(files.size(), 200u);

  const auto faults = layers::CheckLayers(files, libraries);
  EXPECT_TRUE(faults.empty()) << faults.size() << " include(s) cross the layers:" << Lines(faults);
}

// A small code base with the real layers; each case plants one include and names the rule it breaks.
const char* kCMake = R"(
beehive_module(eng_log engine/log)
beehive_module(eng_core engine/core eng_log)
beehive_module(eng_render engine/render eng_core PkgConfig::SDL2)
beehive_module(eng_physics engine/physics eng_core box2d::box2d)
beehive_module(game_core game/core eng_core)
beehive_module(game_audio game/audio eng_core game_core)
beehive_module(game_hero game/hero eng_core game_core game_audio)
beehive_module(game_ui game/ui eng_core game_core)
beehive_module(game_flow game/core/flow eng_core game_core game_hero game_audio game_ui)
)";

// Holds at least one include for each edge declared in kCMake, because an unused declaration is
// itself a fault. Included headers need not be in the list: only the folder in their path is
// looked at. Returned by value, so a test can change its copy freely.
std::vector<layers::SourceFile> CleanTree() {
  return {
      {"engine/log/log.h", ""},
      {"engine/core/world.h", "#include \"engine/log/log.h\"\n"},
      {"engine/render/camera.h", "#include \"engine/core/world.h\"\n"},
      {"engine/physics/physics2d.h", "#include \"engine/core/world.h\"\n"},
      {"game/core/services.h", "#include \"engine/core/world.h\"\n"},
      {"game/audio/sfx.cpp", "#include \"game/core/services.h\"\n#include \"engine/core/world.h\"\n"},
      {"game/hero/hero.cpp",
       "#include \"game/audio/sfx.h\"\n#include \"game/core/services.h\"\n#include \"engine/core/world.h\"\n"},
      {"game/ui/fade.cpp", "#include \"game/core/services.h\"\n#include \"engine/core/world.h\"\n"},
      {"game/core/flow/game_manager.cpp",
       "#include \"game/hero/hero.h\"\n#include \"game/audio/sfx.h\"\n#include \"game/ui/fade.h\"\n"
       "#include \"game/core/services.h\"\n#include \"engine/core/world.h\"\n"},
      {"app/main.cpp", "#include \"game/core/flow/game_manager.h\"\n"},
  };
}

// The baseline for the tests below: they blame every fault on what they plant, which holds only
// while the unchanged tree gives none.
TEST(Layers, TheCleanFixturePasses) {
  const auto faults = layers::CheckLayers(CleanTree(), layers::ParseLibraries(kCMake));
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The file must equal a path in CleanTree, or nothing is planted; the rule is a piece of the
// expected message, not the whole of it.
struct Plant {
  const char* file;
  const char* include;
  const char* rule;
};

TEST(Layers, APlantedIncludeIsReportedWithFileIncludeAndRule) {
  const Plant cases[] = {
      {"game/core/services.h", "game/core/flow/game_manager.h", "the ground floor game/core includes nothing above it"},
      {"game/core/services.h", "game/hero/hero.h", "the ground floor game/core includes nothing above it"},
      {"game/hero/hero.cpp", "game/core/flow/game_manager.h", "feature folders never include the flow"},
      {"game/ui/fade.cpp", "game/hero/hero.h", "feature folders include each other only along edges declared"},
      {"engine/core/world.h", "game/core/services.h", "the engine never includes the game"},
      {"engine/physics/physics2d.h", "engine/render/camera.h", "engine layers: log < core"},
      {"engine/log/log.h", "engine/core/world.h", "engine layers: log < core"},
      {"game/core/flow/game_manager.cpp", "engine/render/camera.h", "every library declares exactly"},
      {"game/hero/hero.cpp", "app/main.h", "nothing includes the app"},
  };
  const auto libraries = layers::ParseLibraries(kCMake);
  for (const Plant& c : cases) {
    // A fresh tree per case keeps earlier plants from adding faults to later ones.
    auto tree = CleanTree();
    for (auto& f : tree)
      if (f.path == c.file) f.text += std::string("#include \"") + c.include + "\"\n";
    const auto faults = layers::CheckLayers(tree, libraries);
    // Exactly one fault also shows that a forbidden include is not reported a second time as
    // undeclared. The assertion guards the faults[0] reads below.
    ASSERT_EQ(faults.size(), 1u) << c.file << " including " << c.include << ":" << Lines(faults);
    EXPECT_NE(faults[0].find(c.file), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(std::string("#include \"") + c.include + "\""), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(c.rule), std::string::npos) << faults[0];
  }
}

TEST(Layers, DeclarationsAreExactAndAcyclic) {
  struct Case {
    const char* from;
    const char* to;
    const char* rule;
  };
  // A declared edge that no include uses, one the layers forbid, and one that closes a cycle.
  const Case cases[] = {
      {"game_ui", "game_audio", "but no file in game/ui includes anything from game/audio"},
      {"eng_physics", "eng_render", "engine layers: log < core"},
      {"game_audio", "game_hero", "form a cycle"},
  };
  for (const Case& c : cases) {
    std::string cmake = kCMake;
    // The trailing space makes the whole name match, so the text found is the start of that
    // library's own declaration.
    const std::string head = std::string("beehive_module(") + c.from + " ";
    const auto at = cmake.find(head);
    ASSERT_NE(at, std::string::npos);
    // Inserts before the first closing bracket after the head: game_ui's line then ends in
    // "game_core game_audio)".
    cmake.insert(cmake.find(')', at), std::string(" ") + c.to);
    auto tree = CleanTree();
    // Without this include the new edge would also be reported as declared but unused.
    if (std::string(c.to) == "game_hero")  // the audio folder really includes the hero: a cycle with hero -> audio
      for (auto& f : tree)
        if (f.path == "game/audio/sfx.cpp") f.text += "#include \"game/hero/hero.h\"\n";
    const auto faults = layers::CheckLayers(tree, layers::ParseLibraries(cmake));
    ASSERT_FALSE(faults.empty()) << c.from << " declaring " << c.to;
    bool named = false;
    // Rule and library must appear in the same fault, not spread over two; further faults are
    // tolerated.
    for (const auto& f : faults) named |= f.find(c.rule) != std::string::npos && f.find(c.from) != std::string::npos;
    EXPECT_TRUE(named) << c.from << " declaring " << c.to << ":" << Lines(faults);
  }
}

}  // namespace
