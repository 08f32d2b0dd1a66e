// Every document of the public JSON test corpus, fed to the scene loader as a scene file: nothing
// crashes, malformed JSON is refused with a message naming the scene, and the world stays usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/json.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace fs = std::filesystem;

TEST(SceneJsonCorpus, EveryCorpusFileIsLoadedOrRefusedCleanly) {
  const fs::path dir = fs::path(BEEHIVE_TEST_DATA) / "json-test-suite/test_parsing";
  ASSERT_TRUE(fs::exists(dir));
  int files = 0, refused = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string text;
    ASSERT_TRUE(eng::ReadTextFile(e.path().string(), text));
    const std::string name = e.path().filename().string();
    eng::log::Capture capture;
    eng::World world;
    eng::LoadReport report;
    eng::Scene* scene = world.LoadSceneFromText(name, text, eng::LoadSceneMode::Single, &report);
    ++files;
    eng::JsonDoc doc;
    std::string err;
    const bool parses = doc.Parse(text, err);
    if (!parses) {
      // Not JSON at all: no scene, and the message names the scene.
      EXPECT_EQ(scene, nullptr) << name;
      ASSERT_FALSE(report.errors.empty()) << name;
      EXPECT_NE(report.errors.front().find(name), std::string::npos) << name;
      ++refused;
    } else {
      // Valid JSON that is not a scene document is reported, never silently taken as one.
      bool sceneShaped = doc.Root().IsObject();
      for (const auto& k : doc.Root().Keys()) sceneShaped &= (k == "objects" || k == "comment");
      if (!sceneShaped) {
        EXPECT_FALSE(report.errors.empty()) << name;
      }
    }
    // The world still works after whatever the file did.
    world.CreateObject("After");
    world.StepFrames(2, 1.0f / 60.0f);
    EXPECT_NE(world.FindObject("After"), nullptr) << name;
  }
  EXPECT_GT(files, 300);
  EXPECT_GT(refused, 100);
}
