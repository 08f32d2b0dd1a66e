// The interface's clue button and page, and its hidden control panel and points button, in a level of
// the real game: the button opens the page of the clue the area named, and the page's button closes it.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "support/game_harness.h"

namespace {

bool Shown(beehive_test::GameRun& game, const char* path) {
  eng::Object* o = game.Find(path);
  return o && o->activeInHierarchy();
}

TEST(HudClue, TheClueButtonOpensTheNamedCluesPageAndItsButtonClosesIt) {
  beehive_test::DataFolder data;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.PlayFromMainMenu());
  ASSERT_TRUE(game.WaitPlayable());
  EXPECT_FALSE(Shown(game, "UI:UI/HUD/Top/BtnClue")) << "shown only inside a clue area";
  EXPECT_FALSE(Shown(game, "UI:UI/HUD/Top/PuzzleUnlockPointsBtn"));
  EXPECT_FALSE(Shown(game, "UI:UI/HUD/Top/ControlPanel")) << "no companion yet";

  // What a clue area does when the hero walks in.
  ASSERT_EQ(beehive::services::ClueBtn(), game.Find("UI:UI/HUD/Top/BtnClue"));
  beehive::services::ClueBtn()->SetActive(true);
  beehive::GameEvents::current()->SetClue("MiniHives");
  game.Frames(2);
  ASSERT_TRUE(game.TapUi("UI:UI/HUD/Top/BtnClue"));
  game.Frames(2);
  EXPECT_TRUE(Shown(game, "UI:UI/Clue/Page/Box/MiniHives"));
  EXPECT_FALSE(Shown(game, "UI:UI/Clue/Page/Box/DragPuzzle"));
  EXPECT_FALSE(Shown(game, "UI:UI/Clue/Page/Box/ReleaseRoved"));
  EXPECT_FALSE(*beehive::services::GameInteractionAllowed()) << "the page holds the game's touches";

  ASSERT_TRUE(game.TapUi("UI:UI/Clue/Page/Box/BtnClose"));
  game.Frames(2);
  EXPECT_FALSE(Shown(game, "UI:UI/Clue/Page"));
  EXPECT_TRUE(*beehive::services::GameInteractionAllowed());
}

}  // namespace
