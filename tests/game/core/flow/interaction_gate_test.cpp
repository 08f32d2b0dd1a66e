// Touches while a level is still being set up or fading in from black do nothing; once the fade-in has
// ended a tap walks the hero. Played on the real game from an empty data folder.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/flow/game_manager.h"
#include "game/ui/screen_overlay_fading.h"
#include "support/game_harness.h"

namespace {

// The level is set up and the game manager's overlay has faded in completely.
bool FadedIn(beehive_test::GameRun& game) {
  beehive::GameManager* gm = beehive::GameManager::instance();
  if (!game.Level() || !game.Level()->IsLevelReady() || !gm || !gm->screenOverlayCanvas) return false;
  eng::CanvasGroup* cg = gm->screenOverlayCanvas->canvasGroup.get();
  return cg && cg->alpha == 0.f;
}

TEST(InteractionGate, TapsBeforeTheFadeInHasEndedDoNothing) {
  beehive_test::DataFolder data;
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu()) << "a new game opens on the menu";
  ASSERT_TRUE(game.StepUntil([&] { return game.Level() != nullptr; }, 15)) << "the level never loaded";
  int taps = 0, tapsOnShownHero = 0;
  float spawnX = 0;
  // A tap every 0.4 s (each one a single tap) from the level's load until it is playable (the fade-in
  // lasts 1 s).
  while (!FadedIn(game) && taps < 60) {
    const bool heroShown = game.Hero() && game.Hero()->activeInHierarchy();
    if (heroShown) {
      if (tapsOnShownHero++ == 0) spawnX = game.Hero()->position().x;
    }
    game.Tap({spawnX + 2.0f, -2.3f});
    ++taps;
    game.Seconds(0.35f);
  }
  ASSERT_TRUE(FadedIn(game)) << "the level never faded in";
  EXPECT_GE(tapsOnShownHero, 2) << "no taps fell into the fade-in";
  EXPECT_FALSE(log.Contains("Hero should start moving")) << "a tap acted before the fade-in ended";
  EXPECT_NEAR(game.Hero()->position().x, spawnX, 0.05f);
  // Let the last tap's window close (it may have been pressed a frame before the gate opened).
  game.Seconds(0.4f);
  EXPECT_FALSE(log.Contains("Hero should start moving"));
  EXPECT_TRUE(game.Playable()) << "the end of the fade-in opened the gate";

  game.Tap({spawnX + 2.0f, -2.3f});
  game.Seconds(3);
  EXPECT_TRUE(log.Contains("Hero should start moving"));
  EXPECT_GT(game.Hero()->position().x, spawnX + 1.0f) << "the gate opened when the fade-in ended";
}

}  // namespace

namespace {

TEST(InteractionGate, ALevelChangeClosesTheGateAtOnceUntilTheNextLevelHasFadedIn) {
  beehive_test::DataFolder data;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu()) << "a new game opens on the menu";
  ASSERT_TRUE(game.WaitPlayable());
  beehive::GameManager* gm = beehive::GameManager::instance();
  ASSERT_NE(gm, nullptr);
  gm->LoadScene(beehive::SceneField{"lvl_beehiveShaftConveyorLvl"});
  game.app().StepFrame();
  eng::log::Capture log;
  // The screen is still fading out over the first level: taps there do nothing any more.
  const float x = game.Hero()->position().x;
  game.Tap({x + 2.0f, -2.3f});
  game.Seconds(0.4f);
  EXPECT_FALSE(log.Contains("Hero should start moving")) << "a tap acted on the level being left";
  ASSERT_TRUE(game.StepUntil([&] { return game.world().GetSceneByName("lvl_beehiveShaftConveyorLvl") && FadedIn(game); }, 20));
  game.Seconds(0.1f);
  EXPECT_TRUE(game.Playable()) << "the next level's fade-in opened the gate";
}

}  // namespace
