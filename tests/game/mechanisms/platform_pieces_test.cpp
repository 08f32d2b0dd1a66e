// The smaller platform pieces on the small level: the arrival point, new end points for an escalator,
// moving rope textures and the switch blocker.
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "escalator_fixture.h"
#include "game/mechanisms/escalator_switch_blocker_activator_trigger.h"
#include "game/mechanisms/moving_texture_controller.h"
#include "game/mechanisms/reassigning_platform_points_trigger.h"

namespace esctest {
namespace {

// The extra objects join the fixture's level. Apart from the arrival point, which the hero really
// walks into, the tests call the trigger handlers and the rope controller directly, so Crate and
// Stone can stay far off at x 30 and 32 and serve just as colliders of a given layer.
class Pieces : public EscalatorLevelTest {
 protected:
  // The text starts with a comma because it continues the fixture's object list. The first rope
  // entry has no line renderer, the second has one without _SpeedHorizontal, and the third has
  // everything it needs. The enteringObjectLayer value 1024 is the bit of layer 10, Interactives,
  // which Crate is on and Stone is not.
  std::string Extra() const override {
    return R"(,
  {"name": "Arrival", "position": [-6, -2.2], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 1.6]},
     {"type": "ArrivalPoint"}]},
  {"name": "Reassign", "position": [20, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]},
     {"type": "ReassigningPlatformPointsTrigger", "topPoint": "NewTop", "bottomPoint": "NewBottom", "enteringObjectLayer": 1024,
      "escalatorTopBottomController": "Escalator"}]},
  {"name": "NewTop", "position": [4, 1]},
  {"name": "NewBottom", "position": [4, -2]},
  {"name": "Crate", "layer": "Interactives", "position": [30, 0], "behaviours": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
  {"name": "Stone", "position": [32, 0], "behaviours": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
  {"name": "Ropes", "behaviours": [{"type": "MovingTextureController", "movingTextures": [
     {"speed": 1}, {"lineRenderer": "RopePlain", "speed": 2}, {"lineRenderer": "RopeStriped", "speed": 3}]}]},
  {"name": "RopePlain", "behaviours": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 2, 0]]}]},
  {"name": "RopeStriped", "behaviours": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 2, 0]], "stripeLength": 0.2,
     "materialFloats": [{"name": "_SpeedHorizontal", "value": 0}]}]},
  {"name": "Blocker", "behaviours": [{"type": "EscalatorSwitchBlockerActivatorTrigger", "escalatorSwitchRightBlocker": "RightBlocker"}]},
  {"name": "RightBlocker", "active": false})";
  }
  // The path has to name an existing object, as the result of Find is used without a check.
  eng::Collider2D* ColliderOf(const std::string& path) { return Find(path)->GetBehaviour<eng::Collider2D>(); }
};

// The hero becomes a child of the arrival point inside the area and loses that parent on leaving.
// The area is 1.2 wide around x -6, so its right edge is at -5.4. A hero that merely walked out
// would be more than four units short of x -1 when the last check runs.
TEST_F(Pieces, TheArrivalPointCarriesTheHeroAndPutsItAtItsLastTappedPointWhenItWalksOut) {
  harness->Tap({-6, -3.1f});
  ASSERT_TRUE(harness->StepUntil([&] { return hero->object().parent() == Find("Arrival"); }, 10));
  Seconds(2);
  harness->Tap({-1, -3.1f});
  ASSERT_TRUE(harness->StepUntil([&] { return hero->object().parent() == nullptr; }, 10)) << "walked out";
  EXPECT_NEAR(HeroPos().x, -1, 0.05f) << "placed at the tapped point at once";
}

TEST_F(Pieces, ATriggerGivesTheEscalatorNewEndPointsOnlyForItsLayer) {
  auto* reassign = Find("Reassign")->GetBehaviour<beehive::ReassigningPlatformPointsTrigger>();
  // Stone comes first, while the end points are still the authored ones. After Crate has replaced
  // them, a wrongly accepted Stone would not show.
  reassign->OnTriggerEnter2D(ColliderOf("Stone"));
  EXPECT_TRUE(log.Contains("EscalatorTopBottomController Collision entered Stone"));
  EXPECT_EQ(escalator->topPoint.get(), Find("Escalator/Top")) << "another layer changes nothing";
  reassign->OnTriggerEnter2D(ColliderOf("Crate"));
  EXPECT_EQ(escalator->topPoint.get(), Find("NewTop"));
  EXPECT_EQ(escalator->bottomPoint.get(), Find("NewBottom"));
  Switch();
  Seconds(4.3f);
  // NewTop stands at y 1, so the platform's height proves that the trip uses the new point and not
  // just that the pointer changed.
  EXPECT_NEAR(PlatformY(), 1, 0.01f) << "the trip goes to the new top";

  // With no escalator to change, the trigger is expected to log a warning and return, even for a
  // body of the right layer.
  reassign->escalatorTopBottomController = nullptr;
  reassign->OnTriggerEnter2D(ColliderOf("Crate"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "EscalatorTopBottomController not found"));
}

TEST_F(Pieces, MovingTexturesRunAtTheirSpeedAndEntriesThatCannotRunAreNamed) {
  auto* ropes = Find("Ropes")->GetBehaviour<beehive::MovingTextureController>();
  auto* striped = Find("RopeStriped")->GetBehaviour<eng::LineRenderer>();
  // One call goes through all three entries. The two that cannot run come first in the list, so
  // the striped rope starts only if the loop carries on past them.
  ropes->StartMovingTexture();
  EXPECT_TRUE(log.Contains("Texture is not reacting because line rendeder or materials are not set"));
  EXPECT_TRUE(log.Contains("Texture is not reacting because material doesn't have property _SpeedHorizontal"));
  EXPECT_TRUE(log.Contains("Texture is moving"));
  // The fallback of -1 keeps a missing property apart from a stored value.
  EXPECT_FLOAT_EQ(striped->GetFloat("_SpeedHorizontal", -1), 3) << "the other entries are still handled";
  // The controller must not create the property on a material that lacks it.
  EXPECT_FALSE(Find("RopePlain")->GetBehaviour<eng::LineRenderer>()->HasFloat("_SpeedHorizontal"));
  Seconds(0.5f);
  // Speed 3 for 0.5 s gives an offset of 1.5; the tolerance of 0.1 allows for a step more or less.
  EXPECT_NEAR(striped->GetFloat("_Offset", 0), 1.5f, 0.1f) << "the stripes scroll at the speed";
  ropes->StopMovingTexture();
  // Stopping writes 0 and keeps the property; were it removed, the fallback -1 would come back.
  EXPECT_FLOAT_EQ(striped->GetFloat("_SpeedHorizontal", -1), 0);
  EXPECT_TRUE(log.Contains("Texture is not moving"));
  // The offset has to stay where it stopped. Setting it back to 0 would make the stripes jump.
  const float offset = striped->GetFloat("_Offset", 0);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(striped->GetFloat("_Offset", 0), offset);

  // Asked again and again (a key resting on the plate asks every step), each state is logged once.
  log.Clear();
  // The ropes already stand still, so the three stops log nothing, and of the three starts only
  // the first changes the state. The exact list also shows that the complaints about the two
  // unusable entries are not repeated.
  for (int i = 0; i < 3; ++i) ropes->StopMovingTexture();
  for (int i = 0; i < 3; ++i) ropes->StartMovingTexture();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Texture is moving"}));
  EXPECT_FLOAT_EQ(striped->GetFloat("_SpeedHorizontal", -1), 3);
}

// RightBlocker is authored inactive, so the first check proves that entering switched it on. One
// body comes and goes; the case of two bodies in the area at once is not covered.
TEST_F(Pieces, TheSwitchBlockerStandsWhileSomethingIsInItsArea) {
  auto* blocker = Find("Blocker")->GetBehaviour<beehive::EscalatorSwitchBlockerActivatorTrigger>();
  blocker->OnTriggerEnter2D(ColliderOf("Stone"));
  EXPECT_TRUE(Find("RightBlocker")->activeSelf());
  blocker->OnTriggerExit2D(ColliderOf("Stone"));
  EXPECT_FALSE(Find("RightBlocker")->activeSelf());
}

}  // namespace
}  // namespace esctest
