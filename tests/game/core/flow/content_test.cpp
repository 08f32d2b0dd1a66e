// The authored start-up content: the catalogue, the scenes and the Systems bundle.
#include <gtest/gtest.h>

#include "engine/core/validate.h"
#include "support/game_harness.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/initialize_systems_in_this_scene.h"
#include "game/core/flow/scene_data.h"
#include "game/core/flow/scene_data_so.h"
#include "game/core/flow/scene_loader.h"

namespace {

TEST(FlowContent, TheContentValidates) {
  // Problems come back as a list of texts; they are joined so that one failure prints them all.
  auto errors = eng::ValidateContent(BEEHIVE_CONTENT_DIR);
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_TRUE(errors.empty()) << all;
}

TEST(FlowContent, TheCatalogueNamesEveryGameSceneByItsBuildIndex) {
  beehive_test::GameWorld g;
  ASSERT_TRUE(g.loaded());
  g->LoadScene("Startup");
  // The loader hangs on the GameManager, so Startup has to be loaded before the catalogue can be
  // asked.
  auto* loader = beehive::GameManager::instance()->sceneLoader.get();
  ASSERT_NE(loader, nullptr);
  for (const char* scene : {"Startup", "MainMenu", "lvl_beehiveBeginningLvl", "lvl_beehiveShaftConveyorLvl",
                            "lvl_beehiveSubLvl", "lvl_beehiveFinish", "UI", "lvl_beehiveBeginningLvl_background",
                            "lvl_beehiveShaftConveyorLvl_background", "lvl_beehiveSubLvl_background",
                            "lvl_beehiveFinish_background"}) {
    // Checked apart from the equality below, which two equal negative results for an unknown scene
    // would also satisfy.
    EXPECT_GE(loader->IndexOf(scene), 0) << scene;
    EXPECT_EQ(loader->IndexOf(scene), g.content().BuildIndexOf(scene)) << scene;
  }
  // The other direction: the list above finds scenes the catalogue lacks, while this walk over its
  // own entries finds one with a wrong index, even for a scene not listed there.
  for (const auto& [key, index] : loader->_sceneIDToIndexMap) EXPECT_EQ(index, g.content().BuildIndexOf(key)) << key;
  EXPECT_EQ(g.content().BuildIndexOf("Startup"), 0) << "the app starts the build's first scene";
}

// A game file may only name a scene play can go on in: the menu and the levels.
TEST(FlowContent, OnlyTheMenuAndTheLevelsArePlayable) {
  beehive_test::GameWorld g;
  ASSERT_TRUE(g.loaded());
  g->LoadScene("Startup");
  auto* loader = beehive::GameManager::instance()->sceneLoader.get();
  ASSERT_NE(loader, nullptr);
  for (const char* scene : {"MainMenu", "lvl_beehiveBeginningLvl", "lvl_beehiveShaftConveyorLvl", "lvl_beehiveSubLvl",
                            "lvl_beehiveFinish"})
    EXPECT_TRUE(loader->IsPlayable(scene)) << scene;
  // Being in the catalogue is not enough: Startup, UI and the backgrounds have an index there, as
  // the test above checks, and must still be refused, like names it does not hold.
  for (const char* scene : {"Startup", "UI", "lvl_beehiveBeginningLvl_background", "lvl_beehiveShaftConveyorLvl_background",
                            "lvl_beehiveSubLvl_background", "lvl_beehiveFinish_background", "", "nowhere"})
    EXPECT_FALSE(loader->IsPlayable(scene)) << scene;
}

// Every scene the game changes to keeps the Systems bundle alive and names itself for the game save.
class PlayableScene : public ::testing::TestWithParam<const char*> {};

// Runs once per scene name given at the end of the file.
TEST_P(PlayableScene, CarriesTheMarkerAndItsCatalogueEntry) {
  beehive_test::GameWorld g;
  g->LoadScene(GetParam());
  EXPECT_FALSE(g->FindObjectsOfType<beehive::InitializeSystemsInThisScene>().empty());
  auto data = g->FindObjectsOfType<beehive::SceneData>();
  // Exactly one, as two would leave it open which names the scene; being fatal, it also guards the
  // data[0] reads below against an empty list.
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0]->Data.UniqueName, GetParam());
  EXPECT_EQ(data[0]->Data.SceneIndex, g.content().BuildIndexOf(GetParam()));
}

// The five playable scenes plus Startup, which carries the marker and an entry although play
// cannot go on in it.
INSTANTIATE_TEST_SUITE_P(Scenes, PlayableScene,
                         ::testing::Values("Startup", "MainMenu", "lvl_beehiveBeginningLvl",
                                           "lvl_beehiveShaftConveyorLvl", "lvl_beehiveSubLvl", "lvl_beehiveFinish"));

}  // namespace
