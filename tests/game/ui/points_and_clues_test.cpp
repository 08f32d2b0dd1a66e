// The puzzle-points bar with its key button, and the clue areas, button and page, on small scenes of
// their own over the shipped content (slot template, sound lists).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sfx_manager.h"
#include "game/core/flow/ui_manager.h"
#include "game/core/game_events.h"
#include "game/ui/puzzle_point.h"
#include "game/ui/ui_clue_controller.h"
#include "game/ui/ui_clue_trigger.h"
#include "game/ui/ui_menu_clue.h"
#include "game/ui/ui_points_controller.h"
#include "support/world_harness.h"

namespace {

using beehive::UIPointsController;

// Runs the puzzle-points bar and the clue areas inside a headless test world and checks what a
// player would see: sprites, active flags, scale and sounds in the log. Each fixture builds its
// scene from JSON text, with the point count or the clue controller spliced in, and steps frames
// so that behaviours set themselves up before a test touches them. Points are earned through the
// shared GameEvents object, while clues are driven by moving physics bodies in and out of a
// trigger area. The key button starts disabled, so a press counts only after the bar has unlocked
// it.
std::string PointsScene(int points) {
  return R"({"objects": [
    {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
    {"name": "HUD", "behaviours": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [{"name": "PointsBtn", "behaviours": [
        {"type": "RectTransform", "sizeDelta": [260, 110]}, {"type": "Image"}, {"type": "Button", "enabled": false,
         "onClickActions": [{"target": "HUD/PointsBtn", "action": "UIPointsController.UnlockCage"}]},
        {"type": "UIPointsController", "numberOfPoints": )" + std::to_string(points) + R"(, "puzzlePoint": "PuzzlePointSlot",
         "spaceBetweenPoints": 20, "containerPanel": "HUD/PointsBtn/Points", "puzzleUnlockBtn": "HUD/PointsBtn",
         "puzzleKeyActive": "ui/key.png", "sfxNamePointCollected": "PuzzleItemInSlot", "sfxNameButtonUnlocked": "PuzzleSolved"}],
       "children": [{"name": "Points", "behaviours": [{"type": "RectTransform", "sizeDelta": [220, 80]}]}]}]}]})";
}

class Points : public ::testing::Test {
 protected:
  void Build(int points) {
    harness.LoadText("P", PointsScene(points));
    bar = harness.Get<UIPointsController>("HUD/PointsBtn");
    ASSERT_NE(bar, nullptr);
    bar->sfxManager = harness.Get<beehive::SFXManager>("Sounds");
    harness.Frames(1);
    // The slots exist only after the frame above, so the lit picture is given to them here and
    // must be in place before the first point is earned.
    for (auto& slot : bar->puzzlePointsArray) slot->GetBehaviour<beehive::PuzzlePoint>()->puzzlePointActive = "ui/lit.png";
  }
  // Searches by id because the array runs the other way: with three points, index 0 holds id 3.
  // The fallback text keeps a missing slot apart from an unlit one, whose sprite is an empty
  // string.
  std::string SpriteOf(int id) {
    for (auto& slot : bar->puzzlePointsArray)
      if (slot->GetBehaviour<beehive::PuzzlePoint>()->id == id) return slot->GetBehaviour<eng::Image>()->sprite;
    return "(no slot)";
  }
  void Earn(int id) { beehive::GameEvents::current()->PuzzlePointEarned(id); }
  // The key counts as shown only when all three changes have happened: the slot container is
  // hidden, the bar's own image is the key picture, and its button accepts presses.
  bool KeyShown() {
    return !harness.Find("HUD/PointsBtn/Points")->activeSelf() &&
           harness.Get<eng::Image>("HUD/PointsBtn")->sprite == "ui/key.png" && harness.Get<eng::Button>("HUD/PointsBtn")->enabled();
  }

  // Declared before the harness, so it is already capturing while the world is built and outlives
  // it on teardown.
  eng::log::Capture log;
  beehive_test::TestWorld harness{beehive_test::kEverything, beehive_test::ShippedContentDir()};
  UIPointsController* bar = nullptr;
};

TEST_F(Points, SlotsRunFromTheRightEdgeLeftwardsAndTheLeftmostHasIdOne) {
  Build(3);
  ASSERT_EQ(bar->puzzlePointsArray.size(), 3u);
  struct Slot {
    float x;
    int id;
  };
  // Slots 80 wide in a 220 wide container, 20 apart: 20 + (220 - 80) - (80 + 20) i.
  const Slot expected[] = {{160, 3}, {60, 2}, {-40, 1}};
  // Ids count down as the index goes up, so i = 0 at x = 160 has id 3 and i = 2 at x = -40 has id
  // 1.
  for (int i = 0; i < 3; ++i) {
    eng::Object& slot = *bar->puzzlePointsArray[static_cast<std::size_t>(i)];
    EXPECT_EQ(slot.parent(), harness.Find("HUD/PointsBtn/Points"));
    EXPECT_EQ(slot.GetBehaviour<eng::RectTransform>()->anchoredPosition, (eng::Vec2{expected[i].x, 0})) << i;
    EXPECT_EQ(slot.GetBehaviour<beehive::PuzzlePoint>()->id, expected[i].id) << i;
  }
}

TEST_F(Points, EarningAPointLightsItsSlotAndTheLastIdUnlocksTheKeyEvenWithOthersMissing) {
  Build(3);
  // Ids 7 and 0 lie outside 1 to 3: no slot may light and no collecting sound may play.
  Earn(7);
  Earn(0);
  EXPECT_EQ(SpriteOf(1), "");
  EXPECT_FALSE(log.Contains("Playing clip 'PuzzleActionsSFX_"));

  Earn(1);
  EXPECT_EQ(SpriteOf(1), "ui/lit.png");
  EXPECT_EQ(SpriteOf(2), "");
  EXPECT_TRUE(log.Contains("Playing clip 'PuzzleActionsSFX_PuzzleItemInSlot"));
  // Twice the 0.75 s key delay, so a key wrongly started by point 1 would be visible by now.
  harness.Seconds(1.5f);
  EXPECT_FALSE(KeyShown()) << "point 1 of 3 is not the key";

  Earn(3);  // point 2 still missing
  EXPECT_EQ(SpriteOf(3), "ui/lit.png");
  harness.Seconds(0.6f);
  EXPECT_FALSE(KeyShown()) << "the key comes 0.75 s after the point";
  // Brings the time since point 3 to 0.85 s, just past the 0.75 s delay; the check before it stood
  // at 0.6 s.
  harness.Seconds(0.25f);
  EXPECT_TRUE(KeyShown());
  EXPECT_TRUE(log.Contains("Playing clip 'PuzzleActionsSFX_PuzzleSolved"));
  harness.Seconds(0.3f);
  EXPECT_GT(harness.Find("HUD/PointsBtn")->localScale().x, 1.05f) << "the key button swells";
  harness.Seconds(1.0f);
  EXPECT_NEAR(harness.Find("HUD/PointsBtn")->localScale().x, 1.0f, 1e-4f) << "and settles back";

  int cages = 0;
  beehive::GameEvents::current()->onExplodeCage.Subscribe([&] { ++cages; });
  // Goes through the scene's onClickActions entry, so this also covers the lookup of
  // UIPointsController.UnlockCage by name, which raises onExplodeCage and hides the bar.
  harness.Get<eng::Button>("HUD/PointsBtn")->Press();
  EXPECT_EQ(cages, 1);
  EXPECT_FALSE(harness.Find("HUD/PointsBtn")->activeSelf());
}

TEST_F(Points, WithoutPointsNoSlotsAreMadeAndEarningChangesNothing) {
  Build(0);
  EXPECT_TRUE(bar->puzzlePointsArray.empty());
  // With no points the id 0 equals the point count, so a bare comparison of the two would bring up
  // the key.
  Earn(0);
  Earn(1);
  harness.Seconds(1.0f);
  EXPECT_TRUE(harness.Find("HUD/PointsBtn/Points")->activeSelf());
  EXPECT_FALSE(KeyShown());
}

// A clue area for the hero's layer (6, mask 64), the interface manager with its clue button, and a
// clue page whose pictures are named in other letter cases.
std::string ClueScene(const std::string& controller) {
  // The area is 4 wide around x = 5 and covers x from 3 to 7 and y from -2 to 2. The hero at the
  // origin and the stone at x = -5 both start outside it. Mask 64 is bit 6, the hero's layer; the
  // stone's layer 9 would need bit 512.
  return R"({"objects": [
    {"name": "UI", "behaviours": [{"type": "UIManager", "clueBtn": "UI/BtnClue"}],
     "children": [{"name": "BtnClue", "active": false}]},
    {"name": "Page", "behaviours": [{"type": "UIMenuClue", "clueContainer": "Page/Box",
        "clues": ["Page/Box/dragpuzzle", "Page/Box/minihives", "Page/Box/BRICKWALL"]}],
     "children": [{"name": "Box", "active": false, "children": [{"name": "dragpuzzle"}, {"name": "minihives"}, {"name": "BRICKWALL"}]}]},
    {"name": "Clue", "behaviours": [)" + controller + R"(]},
    {"name": "ClueArea", "position": [5, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 4]},
        {"type": "UIClueTrigger", "triggerActivatorLayerMask": 64, "uiClueController": "Clue"}]},
    {"name": "Hero", "tag": "Hero", "layer": 6, "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
    {"name": "Stone", "layer": 9, "position": [-5, 0], "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";
}

class Clues : public ::testing::Test {
 protected:
  void Build(const std::string& controller) {
    harness.LoadText("C", ClueScene(controller));
    harness.Frames(1);
  }
  // Moves a body and then runs three frames, so that physics can find the new overlap and the
  // trigger callbacks are done before the caller checks anything.
  void Place(const char* body, eng::Vec2 p) {
    harness.Get<eng::Rigidbody2D>(body)->SetPosition(p);
    harness.Frames(3);
  }
  // Reads the object's own flag, not its parents', so a page's box and the pictures inside it have
  // to be checked separately.
  bool Shown(const std::string& path) { return harness.Find(path)->activeSelf(); }
  beehive_test::TestWorld harness{beehive_test::kPhysics};
};

TEST_F(Clues, AnAreaNamesItsLevelsClue) {
  struct Case {
    const char* controller;
    const char* clue;
  };
  // The level picks which clue field is used. The second case sets two fields and takes the
  // conveyor's; the last two leave their own level's field out and get the value the controller
  // holds by default, even when another level's field is set.
  const Case cases[] = {
      {R"({"type": "UIClueController", "level": "BeehiveBeginning", "beehiveBeginningClue": "MiniHives"})", "MiniHives"},
      {R"({"type": "UIClueController", "level": "BeehiveShaftConveyor", "beehiveShaftConveyorClue": "HoneyConveyor",
           "beehiveBeginningClue": "MiniHives"})", "HoneyConveyor"},
      {R"({"type": "UIClueController", "level": "BeehiveSublevel"})", "ReleaseRoved"},
      {R"({"type": "UIClueController", "level": "BeehiveFinish", "beehiveSublevelClue": "ReleaseRoved"})", "ThroneLift"},
  };
  for (const Case& c : cases) {
    Build(c.controller);
    EXPECT_EQ(harness.Get<beehive::UIClueTrigger>("ClueArea")->currentClue, c.clue);
  }
}

TEST_F(Clues, TheHeroInTheAreaShowsTheButtonAndThePageShowsItsClueIgnoringLetterCase) {
  Build(R"({"type": "UIClueController", "level": "BeehiveBeginning", "beehiveBeginningClue": "MiniHives"})");
  auto* page = harness.Get<beehive::UIMenuClue>("Page");
  // The stone goes right into the middle of the area, so only the layer mask can keep the button
  // hidden.
  Place("Stone", {5, 0});
  EXPECT_FALSE(Shown("UI/BtnClue")) << "another layer";
  EXPECT_EQ(page->currentClue, "");
  // One unit above the stone, still inside the area but not touching the stone. Entering hands the
  // clue name to the page before the page is opened.
  Place("Hero", {5, 1});
  EXPECT_TRUE(Shown("UI/BtnClue"));
  EXPECT_EQ(page->currentClue, "MiniHives");

  // Opens the box, leaves only the picture matching "MiniHives" active, and blocks game
  // interaction until HideClue gives it back.
  page->ShowClue();
  EXPECT_TRUE(Shown("Page/Box"));
  EXPECT_TRUE(Shown("Page/Box/minihives"));
  EXPECT_FALSE(Shown("Page/Box/dragpuzzle"));
  EXPECT_FALSE(Shown("Page/Box/BRICKWALL"));
  EXPECT_FALSE(harness.Get<beehive::UIManager>("UI")->isGameInteractionAllowed);
  page->HideClue();
  EXPECT_TRUE(harness.Get<beehive::UIManager>("UI")->isGameInteractionAllowed);
  EXPECT_FALSE(Shown("Page/Box"));

  Place("Stone", {-5, 0});
  EXPECT_TRUE(Shown("UI/BtnClue")) << "only the hero's layer counts";
  // Left of the stone's new place, so the hero ends up clear of both the area and the other body.
  Place("Hero", {-8, 0});
  EXPECT_FALSE(Shown("UI/BtnClue"));
}

}  // namespace
