// The shaft's upper floors played with a finger from the files its floor-2 check point writes (the bee at
// the hero's side, Vezuviza frozen, lift 3 up): the wrong moves on the way (the switch before the cog, the
// fish and lift 4 before the bee is parked and the fish solved, the bee left in its jar spot) and the
// continue from the last check point, atop the hive, with everything solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/surface_effector2d.h"
#include "game/companion/companion_manager.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_input_manager.h"
#include "game/mechanisms/check_point_trigger.h"
#include "game/mechanisms/toggle_switch_controller.h"
#include "game/puzzles/conveyor_controller.h"
#include "game/puzzles/fish_controller.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr const char* kShaft = "lvl_beehiveShaftConveyorLvl:";
constexpr float kFloor2Y = 7.0f, kTopY = 17.0f;
constexpr float kLift4X = 56.2f;
constexpr float kCheckPoint3X = 63.5f;

class ShaftUpperFloors : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path files = fs::path(BEEHIVE_TEST_DATA) / "game_flow" / "shaft_floor2";
    for (const auto& e : fs::directory_iterator(files))
      fs::copy_file(e.path(), beehive_test::DataFile(data, "/" + e.path().filename().string()));
    Start();
  }
  void Start() {
    game = std::make_unique<beehive_test::GameRun>(data);
    ASSERT_TRUE(game->started()) << game->app().error();
    ASSERT_TRUE(game->WaitPlayable());
    game->Seconds(0.5f);
  }
  void Restart() {
    game.reset();
    Start();
  }
  std::string Path(const std::string& path) const { return kShaft + path; }
  eng::Object* Object(const std::string& path) { return game->Find(Path(path)); }
  template <class T>
  T* Get(const std::string& path) {
    return game->Get<T>(Path(path));
  }
  eng::Object* Bee() { return game->Level()->companionObject.get(); }
  beehive::CompanionManager* BeeManager() { return Bee()->GetBehaviour<beehive::CompanionManager>(); }
  beehive::ConveyorController* Conveyor() { return Get<beehive::ConveyorController>("Conveyor"); }
  beehive::ToggleSwitchController* Toggle() { return Get<beehive::ToggleSwitchController>("ToggleSwitch"); }
  bool BeltRunning() {
    auto* effector = Get<eng::SurfaceEffector2D>("Belt");
    return effector && effector->enabled();
  }
  eng::Vec3 HeroAt() { return game->Hero()->position(); }
  // The reason the hero's last refusal showed, by its bubble's name.
  std::string Refusal() {
    auto* hero = game->HeroState();
    return hero->heroNopeReason ? hero->heroNopeReason->name : "";
  }
  // A tap must land on the screen, so a far target is walked to in legs of a few units. Each leg ends
  // with the hero standing (give or take a push): a tap is read through the camera as it is when the
  // tap's window closes, and a camera still following the hero would carry the next tap further on.
  // Returns once the hero is there and the last tap's window has closed (a tap that follows at once
  // would count as its second press).
  void WalkTo(float x, float y) {
    for (float leg = HeroAt().x + 5.0f; leg < x - 1.0f; leg += 5.0f) {
      game->Tap({leg, y + 1.0f});
      ASSERT_TRUE(game->StepUntil([&] { return std::fabs(HeroAt().x - leg) < 0.6f; }, 8))
          << "never reached x " << leg << "; the hero stands at " << HeroAt().x;
      game->StepUntil([&] { return game->HeroState()->StateName() != "HeroMove"; }, 2);
    }
    game->Tap({x, y + 1.0f});
    ASSERT_TRUE(game->StepUntil([&] { return std::fabs(HeroAt().x - x) < 0.6f; }, 12))
        << "never reached x " << x << "; the hero stands at " << HeroAt().x;
    ASSERT_TRUE(game->StepUntil([&] { return !beehive::HeroInputManager::instance()->tapInProgress; }, 1));
  }

  // S4: the cog rolled into its slot, the switch pressed.
  void RunTheConveyor() {
    WalkTo(31.6f, kFloor2Y);
    ASSERT_TRUE(game->StepUntil([&] { return Conveyor()->isActivatorPlaced; }, 3)) << "the cog never reached its slot";
    game->Seconds(0.5f);
    game->TapObject(Path("ConveyorSwitch"));
    ASSERT_TRUE(game->StepUntil([&] { return BeltRunning(); }, 2)) << "the belt never started";
    ASSERT_NO_FATAL_FAILURE(WaitForDorur());
  }
  // The first filled jar reaches the collector: Dorur's cutscene plugs the toggle and holds the hero
  // until it ends.
  void WaitForDorur() {
    ASSERT_TRUE(game->StepUntil([&] { return Toggle()->isActivatorEnabled; }, 20)) << "Dorur never plugged the toggle";
    game->Seconds(3.5f);
  }
  // S6's first half: the bee flown into its jar spot.
  void ParkTheBee() {
    game->Tap(game->PointOf(*Bee()));
    game->Seconds(0.6f);
    game->TapObject(Path("JarSpot"));
    ASSERT_TRUE(game->StepUntil([&] { return BeeManager()->isCompanionStatic && !Bee()->activeSelf(); }, 10))
        << "the bee never parked";
  }
  // S5: every brick pulled once, top row first; then the fish woken and sent leaping onto the belt.
  void PullTheBricksAndSendTheFish() {
    for (int id : {34, 35, 36, 31, 32, 33}) {
      const std::string brick = "BrickWall/Brick" + std::to_string(id);
      const eng::Vec3 at = Object(brick)->position();
      // Straight up, so that each brick falls back into its own column; the finger ends above or below the
      // fish (a finger lifted on the fish would tap it).
      game->DragObject(Path(brick), {at.x, at.y + (id >= 34 ? 1.3f : 0.8f)}, 18);
      game->Seconds(id == 36 ? 1.2f : 0.3f);  // the top row's bricks fall past the bottom row first
    }
    game->Seconds(0.3f);
    game->TapObject(Path("Fish"));
    game->Seconds(0.8f);
    game->DoubleTapObject(Path("Fish"));
    ASSERT_TRUE(game->StepUntil([&] { return beehive::FishController::isFishPuzzleSolved; }, 4))
        << "the fish never landed on the belt; it is at " << Object("Fish")->position().x << ", "
        << Object("Fish")->position().y << Bricks();
  }

  // Where the bricks are, for a failure's message.
  std::string Bricks() {
    std::string out;
    for (int id = 31; id <= 36; ++id) {
      eng::Object* b = Object("BrickWall/Brick" + std::to_string(id));
      if (b) out += "\nbrick " + std::to_string(id) + " at " + std::to_string(b->position().x) + ", " +
                    std::to_string(b->position().y);
    }
    return out;
  }

  // The screen rectangles (pixels) of the control icons shown in the interface's bottom corner.
  struct Rect {
    eng::Vec2 min, max;
  };
  std::vector<Rect> ControlIcons() {
    std::vector<Rect> out;
    eng::Object* panel = game->Find("UI:UI/HUD/Top/ControlPanel");
    if (!panel || !panel->activeInHierarchy()) return out;
    for (const eng::UiElement& e : eng::CollectUi(game->world(), eng::Camera::ScreenWidth(), eng::Camera::ScreenHeight())) {
      if (!e.graphic) continue;
      bool inPanel = false;
      for (const eng::Object* o = &e.graphic->object(); o && !inPanel; o = o->parent()) inPanel = o == panel;
      if (!inPanel || !e.graphic->object().activeInHierarchy()) continue;
      const eng::Vec2 a = e.toScreen.Apply(e.rect.min), b = e.toScreen.Apply(e.rect.max);
      out.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    return out;
  }
  // A world point a player must see and tap: on screen, clear of its edges and of the control icons.
  void ExpectClearInView(const std::string& what, eng::Vec2 world) {
    const eng::Vec2 at = game->ScreenOf(world);
    const float w = static_cast<float>(eng::Camera::ScreenWidth()), h = static_cast<float>(eng::Camera::ScreenHeight());
    const float margin = 0.05f * h;
    EXPECT_TRUE(at.x > margin && at.x < w - margin && at.y > margin && at.y < h - margin)
        << what << " at the screen's edge or off it: " << at.x << ", " << at.y;
    const float pad = 0.04f * h;  // a finger's half width around the icons
    for (const Rect& r : ControlIcons())
      EXPECT_FALSE(at.x > r.min.x - pad && at.x < r.max.x + pad && at.y > r.min.y - pad && at.y < r.max.y + pad)
          << what << " lies under a control icon: " << at.x << ", " << at.y;
  }

  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameRun> game;
};

// Floor 2's conveyor beat as framed for a player: continuing at its check point, and at the cog once the
// wide shot of the conveyor is on, the cog's slot, the switch and the hero are in view, not under the
// control icons in the screen's bottom corner.
TEST_F(ShaftUpperFloors, TheCogSlotTheSwitchAndTheHeroStayInViewClearOfTheControlIcons) {
  ASSERT_FALSE(ControlIcons().empty()) << "the control icons are not shown";
  const eng::Vec3 socket = Object("CogSlot/Socket")->position();  // the slot as drawn, in the floor
  const eng::Vec2 slot{socket.x, socket.y}, switchAt = game->PointOf(Path("ConveyorSwitch"));
  auto hero = [&] { return eng::Vec2{HeroAt().x, HeroAt().y + 0.6f}; };
  game->Seconds(1.0f);
  ExpectClearInView("the cog slot", slot);
  ExpectClearInView("the switch", switchAt);
  ExpectClearInView("the hero", hero());
  ASSERT_NO_FATAL_FAILURE(WalkTo(31.6f, kFloor2Y));
  ASSERT_TRUE(game->StepUntil([&] { return Conveyor()->isActivatorPlaced; }, 3));
  game->Seconds(1.5f);  // the wide shot blends in
  ExpectClearInView("the cog slot", slot);
  ExpectClearInView("the switch", switchAt);
  ExpectClearInView("the hero", hero());
}

TEST_F(ShaftUpperFloors, TheConveyorSwitchDoesNothingUntilTheCogSitsInItsSlot) {
  ASSERT_FALSE(Conveyor()->isActivatorPlaced);
  EXPECT_TRUE(Object("CogGround")->activeSelf());
  // A press on the switch works the switch only: the hero stays where it stands (it does not walk off
  // to the switch). The press came before the cog and counts for nothing, then or later.
  const float heroX = HeroAt().x;
  game->TapObject(Path("ConveyorSwitch"));
  game->Seconds(1.5f);
  EXPECT_FALSE(BeltRunning()) << "a press without the cog leaves the belt still";
  EXPECT_NEAR(HeroAt().x, heroX, 0.1f) << "tapping the switch walked the hero";
  EXPECT_FALSE(Conveyor()->isActivatorPlaced);
  ASSERT_NO_FATAL_FAILURE(WalkTo(31.6f, kFloor2Y));
  ASSERT_TRUE(game->StepUntil([&] { return Conveyor()->isActivatorPlaced; }, 5)) << "the walk never pushed the cog in";
  game->Seconds(2.0f);
  EXPECT_FALSE(BeltRunning()) << "the early press does not start the belt once the cog is in";
  EXPECT_TRUE(game->world().FindObjectsWithTag("Jar").empty()) << "and drops no jar";

  ASSERT_TRUE(Conveyor()->switchActivator);
  auto* cog = Conveyor()->switchActivator->GetBehaviour<eng::Rigidbody2D>();
  ASSERT_NE(cog, nullptr);
  EXPECT_EQ(cog->bodyType, eng::BodyType::Static) << "the cog stays in its slot";
  EXPECT_LT(cog->object().position().y + 0.35f, kFloor2Y + 0.05f) << "sunk: the hero walks over it";
  EXPECT_FALSE(Object("CogGround")->activeSelf());
  game->TapObject(Path("ConveyorSwitch"));
  ASSERT_TRUE(game->StepUntil([&] { return BeltRunning(); }, 2)) << "a press with the cog in never started the belt";
  ASSERT_TRUE(game->StepUntil([&] { return !game->world().FindObjectsWithTag("Jar").empty(); }, 5)) << "no jar dropped";
  ASSERT_NO_FATAL_FAILURE(WaitForDorur());
  ASSERT_NO_FATAL_FAILURE(WalkTo(40.0f, kFloor2Y)) << "on past the cog along floor 2";
}

TEST_F(ShaftUpperFloors, TheFishAndLiftFourWaitForTheParkedBeeTheSolvedFishAndTheToggle) {
  ASSERT_NO_FATAL_FAILURE(RunTheConveyor());
  // The bee still rides with the hero: the fish neither wakes nor leaps, and the lift wants the puzzle.
  const eng::Vec3 fishAt = Object("Fish")->position();
  game->TapObject(Path("Fish"));
  game->Seconds(0.8f);
  game->DoubleTapObject(Path("Fish"));
  game->Seconds(2.0f);
  auto* fish = Get<beehive::FishController>("Fish");
  EXPECT_FALSE(fish->isFishActivated);
  EXPECT_NEAR(Object("Fish")->position().x, fishAt.x, 0.01f) << "the fish stays behind the wall";
  EXPECT_FALSE(beehive::FishController::isFishPuzzleSolved);
  ASSERT_NO_FATAL_FAILURE(WalkTo(52.4f, kFloor2Y));  // short of the toggle switch: a tap there works the switch
  game->Tap({kLift4X, kFloor2Y + 0.6f});
  game->Seconds(0.5f);
  EXPECT_EQ(Refusal(), "needToSolvePuzzle");
  game->DoubleTap({kLift4X, kFloor2Y + 0.6f});
  game->Seconds(2.0f);
  EXPECT_LT(HeroAt().x, kLift4X - 1.0f) << "no hop onto lift 4 yet";

  // The bee left in its jar spot: the fish leaps, but lift 4 says the bee is caged and refuses the hop.
  ASSERT_NO_FATAL_FAILURE(ParkTheBee());
  ASSERT_NO_FATAL_FAILURE(PullTheBricksAndSendTheFish());
  game->Tap({kLift4X, kFloor2Y + 0.6f});
  game->Seconds(0.5f);
  EXPECT_EQ(Refusal(), "beeCaged");
  game->DoubleTap({kLift4X, kFloor2Y + 0.6f});
  game->Seconds(2.0f);
  EXPECT_LT(HeroAt().x, kLift4X - 1.0f) << "still no hop onto lift 4";

  // Dorur plugged the toggle; pressing it frees the bee, which flies back and stays out.
  game->TapObject(Path("ToggleSwitch"));
  ASSERT_TRUE(game->StepUntil([&] { return BeeManager()->isCompanionWithHero; }, 6)) << "the bee never came back";
  game->Seconds(1.0f);
  EXPECT_TRUE(Bee()->activeSelf()) << "a released bee does not park in its spot again";
  EXPECT_FALSE(BeeManager()->isCompanionStatic);
  EXPECT_FALSE(Object("JarSpot/JarFilled")->activeSelf()) << "the jar burst";
  game->Tap({kLift4X, kFloor2Y + 0.6f});
  game->Seconds(0.5f);
  EXPECT_EQ(Refusal(), "heroShouldJump");
  game->DoubleTap({kLift4X, kFloor2Y + 0.6f});
  ASSERT_TRUE(game->StepUntil([&] { return Object("Lift4")->position().y > kTopY - 0.3f; }, 10))
      << "lift 4 never carried the hero up";
  EXPECT_NEAR(HeroAt().y, kTopY, 0.35f);
}

TEST_F(ShaftUpperFloors, ContinuingFromTheLastCheckPointRestoresTheSolvedShaftAndTheBeeInTheHive) {
  ASSERT_NO_FATAL_FAILURE(RunTheConveyor());
  ASSERT_NO_FATAL_FAILURE(ParkTheBee());
  ASSERT_NO_FATAL_FAILURE(PullTheBricksAndSendTheFish());
  game->TapObject(Path("ToggleSwitch"));
  ASSERT_TRUE(game->StepUntil([&] { return BeeManager()->isCompanionWithHero; }, 6));
  ASSERT_TRUE(game->StepUntil([&] { return Object("Fish")->position().x > 47.6f; }, 12)) << "the fish never rode off";
  ASSERT_NO_FATAL_FAILURE(WalkTo(52.4f, kFloor2Y));  // short of the toggle switch: a tap there works the switch
  game->DoubleTap({kLift4X, kFloor2Y + 0.6f});
  ASSERT_TRUE(game->StepUntil([&] { return Object("Lift4")->position().y > kTopY - 0.3f; }, 10));
  game->Seconds(0.5f);
  auto* checkPoint = Get<beehive::CheckPointTrigger>("CheckPoint3");
  ASSERT_NE(checkPoint, nullptr);
  game->Tap({kCheckPoint3X + 0.6f, kTopY + 1.0f});
  ASSERT_TRUE(game->StepUntil([&] { return checkPoint->lastSave().IsValid() && checkPoint->lastSave().IsDone(); }, 10))
      << "the last check point never saved; the hero stands at " << HeroAt().x << ", " << HeroAt().y;
  EXPECT_FALSE(Bee()->activeSelf()) << "the hive top took the bee on the way";
  const float fishX = Object("Fish")->position().x;

  Restart();
  EXPECT_NEAR(HeroAt().y, kTopY, 0.35f) << "on the top floor";
  EXPECT_GT(HeroAt().x, kCheckPoint3X) << "past the last check point";
  EXPECT_FALSE(Bee()->activeSelf()) << "the bee stays put away in the hive";
  EXPECT_TRUE(BeeManager()->isCompanionStatic);
  EXPECT_FALSE(BeeManager()->isCompanionActive);
  EXPECT_TRUE(beehive::FishController::isFishPuzzleSolved);
  EXPECT_NEAR(Object("Fish")->position().x, fishX, 0.3f) << "the fish lies where it landed";
  EXPECT_TRUE(Conveyor()->isActivatorPlaced);
  EXPECT_TRUE(BeltRunning()) << "the conveyor still runs";
  EXPECT_FALSE(Object("CogGround")->activeSelf());
  EXPECT_TRUE(Toggle()->isActivatorEnabled);
  EXPECT_TRUE(Toggle()->isSwitchToggled);
  EXPECT_TRUE(beehive::ToggleSwitchController::isBeeReleased);
  EXPECT_TRUE(Object("ToggleSwitch/Activator")->activeSelf()) << "the plugged activator shows";
  EXPECT_FALSE(Object("JarSpotFlyArea")->activeSelf()) << "nothing calls the bee to its spot any more";
  auto* vezuviza = Get<eng::Rigidbody2D>("Vezuviza");
  EXPECT_GT(vezuviza->object().position().x, 20.5f) << "Vezuviza stays where it froze";
  EXPECT_NEAR(Object("Lift3")->position().y, 6.75f, 0.05f);

  // And on into the sub-level.
  game->Tap({70.0f, kTopY + 1.0f});
  ASSERT_TRUE(game->StepUntil([&] { return game->world().GetSceneByName("lvl_beehiveSubLvl") != nullptr; }, 15))
      << "the portal never loaded the sub-level";
}

}  // namespace
