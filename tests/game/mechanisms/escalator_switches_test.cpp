// The escalator's other switches on the small level: call buttons at its stations and a lever struck
// by a falling object.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody2d.h"
#include "escalator_fixture.h"
#include "game/mechanisms/escalator_run_switch_controller.h"
#include "game/mechanisms/escalator_switch_controller.h"

namespace esctest {
namespace {

// Call buttons: the top one at y = 3.5, the bottom one at y = -2.5 (ids 11 and 12); a lever at
// x = -6 struck by objects of the "Interactives" layer (down) or the "Water" layer (up).
class Switches : public EscalatorLevelTest {
 protected:
  // The lever's layer values are masks with one bit each, 1024 = 1 << 10 for down and 16 = 1 << 4
  // for up, so they have to follow the layer numbers of the content. Frozen position and no
  // gravity leave the lever free to turn only. The ball has no gravity either and waits at y = 8
  // until Drop() moves it.
  std::string Extra() const override {
    return R"(,
  {"name": "CallButtons", "behaviours": [{"type": "EscalatorRunSwitchController", "escalatorSwitchBtnTop": "BtnTop",
     "escalatorSwitchBtnBtm": "BtnBottom", "escalatorTopBottomController": "Escalator"}]},
  {"name": "BtnTop", "tag": "Reset", "position": [6, 3.5], "behaviours": [{"type": "InGameBtn", "id": 11},
     {"type": "Animator", "controller": "resetButton"}, {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}]},
  {"name": "BtnBottom", "tag": "Reset", "position": [1.5, -2.5], "behaviours": [{"type": "InGameBtn", "id": 12},
     {"type": "Animator", "controller": "resetButton"}, {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}]},
  {"name": "Lever", "position": [-6, 0], "behaviours": [
     {"type": "Rigidbody2D", "gravityScale": 0, "angularDrag": 8, "constraints": "FreezePosition"},
     {"type": "BoxCollider2D", "size": [0.2, 1.5]},
     {"type": "EscalatorSwitchController", "id": 2, "activatingColliderLayerDown": 1024, "activatingColliderLayerUp": 16,
      "targetRotationAngle": 60, "torqueForce": -60, "stopRotationTolerance": 4, "elevatorSwitchHitSfxName": "ElevatorSwitchHit"}]},
  {"name": "Ball", "layer": "Interactives", "position": [-5.9, 8], "behaviours": [{"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.2}]})";
  }
  void SetUp() override {
    EscalatorLevelTest::SetUp();
    Find("Lever")->GetBehaviour<beehive::EscalatorSwitchController>()->sfxManager = sounds;
  }
  // Raises the click event itself, so button ids that no object in the level has can be tried as
  // well.
  void Call(int buttonId) { beehive::GameEvents::current()->ResetBtnClick(buttonId); }
  // The ball starts 0.1 to the right of the lever's axis, since a blow through the axis would
  // hardly turn it. Its lower edge is at y = 1.0 and the lever's top at 0.75, so at 6 units per
  // second it strikes after about 0.04 s. The layer is set first because it decides the direction
  // of the switch.
  void Drop(const char* layer) {
    eng::Object* ball = Find("Ball");
    ball->layer = world->content().LayerIndex(layer);
    auto* body = ball->GetBehaviour<eng::Rigidbody2D>();
    body->SetPosition({-5.9f, 1.2f});
    body->SetVelocity({0, -6});
  }
};

// The cases sit on both sides of the limit: the top button is 3.5 - 1.6 = 1.9 away and stays
// silent, then 3.5 - 1.5 = 2.0 away and sends. The bottom one does the same at -0.6 and -0.5.
TEST_F(Switches, ACallButtonSendsTheEscalatorOnlyWhenItStandsTwoUnitsOrMoreFromTheStation) {
  struct Case {
    int button;
    float platformY;
    bool sends;
  };
  const Case cases[] = {
      {11, 1.6f, false}, {11, 1.5f, true}, {11, -3.25f, true},  // top button at 3.5
      {12, -0.6f, false}, {12, -0.5f, true}, {12, 2.75f, true},  // bottom button at -2.5
      {13, -3.25f, false},                                       // another button
  };
  for (const Case& c : cases) {
    escalator->isEscalatorMoving = true;  // the switch is counted, the escalator stays put
    Moving().SetPosition({4, c.platformY, 0});
    switches.raised.clear();
    Call(c.button);
    EXPECT_EQ(switches.raised.size(), c.sends ? 1u : 0u) << "button " << c.button << " at platform y " << c.platformY;
    if (c.sends) {
      EXPECT_EQ(switches.raised[0], std::make_pair(2, true));
      EXPECT_TRUE(log.Contains(c.button == 11 ? "ResetBtnTop clicked" : "ResetBtnBtm clicked"));
    }
  }
  escalator->isEscalatorMoving = false;
}

TEST_F(Switches, TheCallButtonsBringTheEscalatorToTheirStation) {
  // From the bottom the top button is 6.75 away and sends. On arrival at 2.75 it is 0.75 away, so
  // the second call does nothing, while the bottom button is then 5.25 away.
  Call(11);
  Seconds(4.3f);
  EXPECT_NEAR(PlatformY(), 2.75f, 0.01f) << "called up";
  Call(11);
  Seconds(0.5f);
  EXPECT_NEAR(PlatformY(), 2.75f, 0.01f) << "already at the top station";
  Call(12);
  Seconds(4.3f);
  EXPECT_NEAR(PlatformY(), -3.25f, 0.01f) << "called down";
}

TEST_F(Switches, AStruckLeverSwingsToItsAngleAndSwitchesTheEscalator) {
  auto* lever = Find("Lever")->GetBehaviour<beehive::EscalatorSwitchController>();
  Drop("Interactives");
  ASSERT_TRUE(harness->StepUntil([&] { return !switches.raised.empty(); }, 2));
  EXPECT_EQ(switches.raised[0], std::make_pair(2, true));
  EXPECT_TRUE(lever->isSwitchTriggered);
  EXPECT_TRUE(log.Contains("Playing clip 'MechSFX_ElevatorSwitchHit"));
  EXPECT_TRUE(escalator->isEscalatorMoving);
  // The switch is raised at the strike, before the swing is over. The lever's stop tolerance is 4
  // degrees, yet the result must be within 0.01 of 60, so the swing has to end exactly on its
  // angle and at rest.
  ASSERT_TRUE(harness->StepUntil([&] { return !lever->IsSwinging(); }, 6)) << "the swing reaches its angle";
  EXPECT_NEAR(lever->rb->rotation(), 60, 0.01f);
  EXPECT_NEAR(lever->rb->angularVelocity(), 0, 0.01f);
}

TEST_F(Switches, AStrikeDuringATripSwingsTheLeverButLeavesTheEscalatorAlone) {
  auto* lever = Find("Lever")->GetBehaviour<beehive::EscalatorSwitchController>();
  Switch();
  Seconds(1);
  const float before = PlatformY();
  Drop("Interactives");
  // Two are expected because the test's own Switch() is recorded as well as the lever's.
  ASSERT_TRUE(harness->StepUntil([&] { return switches.raised.size() >= 2; }, 2)) << "the strike raised a switch";
  EXPECT_TRUE(lever->IsSwinging()) << "the lever swings all the same";
  Seconds(3.3f);
  EXPECT_NEAR(PlatformY(), 2.75f, 0.01f) << "the trip went on";
  EXPECT_GT(PlatformY(), before);
}

TEST(LeverAngle, TheAngleBackToZeroIsTheNegatedRotationWrapped) {
  struct Case {
    float rotation, angle;
  };
  // The results lie above -180 and go up to 180 inclusive. For 190 the negated value -190 gains a
  // full turn and gives 170; for -450, 450 loses one and gives 90; 540 comes out as 180, not -180.
  const Case cases[] = {{0, 0}, {30, -30}, {-30, 30}, {190, 170}, {-190, -170}, {360, 0}, {540, 180}, {-450, 90}};
  for (const Case& c : cases)
    EXPECT_NEAR(beehive::EscalatorSwitchController::AngleBackToZero(c.rotation), c.angle, 1e-3f) << c.rotation;
}

}  // namespace
}  // namespace esctest
