// The loader screen follows the load under way and keeps moving.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "support/game_harness.h"
#include "game/ui/loader_panel.h"

namespace {

// Root folder of the test's own content, where the Alpha scene loaded below is expected.
const std::string kContent = std::string(BEEHIVE_TEST_DATA) + "/game_flow/content";

TEST(LoaderPanel, TheBarFollowsTheLoadAndTheSpinnerTurns) {
  beehive_test::GameWorld g(kContent);
  g->LoadSceneFromText("Start", R"({"objects": [{"name": "Loader", "behaviours": [
      {"type": "LoaderPanel", "fill": "Loader/Bar", "spinner": "Loader/Spinner", "label": "Loader/Label"}],
      "children": [{"name": "Bar", "behaviours": [{"type": "RectTransform"}]}, {"name": "Spinner"},
                   {"name": "Label", "behaviours": [{"type": "Text"}]}]}]})",
                             eng::LoadSceneMode::Single);
  // Kept apart from the Start scene, so that unloading Start cannot take the panel and the
  // pointers below with it.
  g->DontDestroyOnLoad(g->FindObject("Loader"));
  auto* panel = g->FindObject("Loader")->GetBehaviour<beehive::LoaderPanel>();
  auto* bar = g->FindObject("Loader/Bar")->GetBehaviour<eng::RectTransform>();
  eng::Object* spinner = g->FindObject("Loader/Spinner");
  auto op = g->LoadSceneAsync("Alpha");
  // Holding activation back keeps the load pending through all twelve steps, so the bar can be
  // followed to its end before Alpha opens.
  op->allowSceneActivation = false;
  beehive::LoaderPanel::Track(op);
  std::vector<float> shown;
  for (int i = 0; i < 12; ++i) {
    g->Step(0.1f);
    shown.push_back(panel->progress);
  }
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  // The second sample is taken 0.2 s in: the bar must have left zero by then but still be short of
  // half, however fast the load itself was.
  EXPECT_GT(shown[1], 0.f);
  EXPECT_LT(shown[1], 0.5f) << "the bar moves, it does not jump";
  EXPECT_FLOAT_EQ(shown.back(), 1.f) << "held at 0.9 counts as loaded";
  EXPECT_FLOAT_EQ(bar->anchorMax.x, 1.f);
  EXPECT_EQ(g->FindObject("Loader/Label")->GetBehaviour<eng::Text>()->text, "Loading 100%");
  EXPECT_NE(spinner->localRotation(), 0.f);
  // Once activation is allowed, a single step is enough for the finished load to open its scene.
  op->allowSceneActivation = true;
  g->Step(0.1f);
  EXPECT_NE(g->GetSceneByName("Alpha"), nullptr);
}

}  // namespace
