// The escalator played on a small level: the hero walks onto the platform, rides it up and walks off;
// trips, destinations, the progress sign, the activator's timing and saved data.
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "escalator_fixture.h"
#include "game/input/hero_input_links.h"

namespace esctest {
namespace {

using Ride = EscalatorLevelTest;

// Plays the escalator in a loaded level and judges it by platform height, the hero's parent and
// lock, raised switches and log lines. In a full ride a tap brings the hero into the platform's
// trigger, which parents and locks him; after a short delay the activator raises switch 2, and the
// platform covers the six units from y -3.25 to 2.75 in four seconds. Other tests raise the switch
// or call the trigger handlers directly. Waits have to outlast the delay and the trip, because a
// switch raised during a trip is dropped. HeroStateManager::isOnPlatform is static and so outlives
// a level.
TEST_F(Ride, TheHeroWalksOnRidesUpWhenTheActivatorFiresAndWalksOffAtTheTop) {
  harness->Tap({4, -3.1f});  // the platform's floor
  ASSERT_TRUE(harness->StepUntil([&] { return beehive::HeroStateManager::isOnPlatform; }, 4));
  EXPECT_TRUE(log.Contains("Hero on platform"));
  EXPECT_TRUE(hero->isMovementLocked);
  EXPECT_EQ(hero->object().parent(), &Moving()) << "the hero rides as a child of the platform body";
  EXPECT_NEAR(HeroPos().x, 4, 0.05f) << "snapped onto the platform's centre";
  EXPECT_TRUE(switches.raised.empty()) << "the activator waits a moment";

  Seconds(0.6f);
  ASSERT_EQ(switches.raised.size(), 1u);
  EXPECT_EQ(switches.raised[0], std::make_pair(2, true));
  EXPECT_TRUE(record->escalatorSwitchStatus);
  EXPECT_TRUE(escalator->isEscalatorMoving);
  EXPECT_TRUE(log.Contains("Looping clip 'MechSFX_ElevatorPlatformMove'")) << "a looping machine sound";
  Seconds(2);
  EXPECT_GT(PlatformY(), -2.0f);
  EXPECT_LT(PlatformY(), 2.0f) << "a four-second trip";
  EXPECT_TRUE(hero->isMovementLocked);

  Seconds(2.3f);
  EXPECT_FALSE(escalator->isEscalatorMoving);
  EXPECT_NEAR(PlatformY(), 2.75f, 0.01f);
  EXPECT_NEAR(HeroPos().y, 3.05f, 0.15f) << "the hero came up with it";
  EXPECT_FALSE(hero->isMovementLocked) << "arrival frees the hero";
  EXPECT_TRUE(log.Contains("Playing clip 'MechSFX_ElevatorPlatformArrived"));
  EXPECT_NEAR(record->currentLocationPoint.y, 2.75f, 0.01f) << "the record follows the platform";

  harness->Tap({9, 2.9f});  // the ledge
  ASSERT_TRUE(harness->StepUntil([&] { return !beehive::HeroStateManager::isOnPlatform; }, 4));
  EXPECT_EQ(hero->object().parent(), nullptr);
  Seconds(6);
  EXPECT_NEAR(HeroPos().x, 9, 0.2f);
  EXPECT_NEAR(HeroPos().y, 3, 0.2f) << "on the ledge";
  EXPECT_NEAR(PlatformY(), 2.75f, 0.01f) << "leaving raises no switch";
}

TEST_F(Ride, AWalkOntoAPlatformThatDoesNotAllowItIsRefused) {
  auto* trigger = Find("Escalator/MovingPlatform/Trigger")->GetBehaviour<beehive::HeroPlatformTrigger>();
  // The trigger is changed before the tap, and the same answer is then read back through
  // HeroInputLinks from the platform body, although the trigger sits on a child of that body.
  trigger->isWalkOnPlatformAllowed = false;
  const auto info = beehive::HeroInputLinks::PlatformTriggerOf(&Moving());
  ASSERT_TRUE(info.has_value()) << "the hero input reads the platform's trigger";
  EXPECT_EQ(info->platformID, 2);
  EXPECT_FALSE(info->isWalkOnPlatformAllowed);
  harness->Tap({4, -3.1f});
  Seconds(0.5f);
  EXPECT_EQ(hero->StateName(), "HeroNope");
  // Two more seconds after the refusal show that the tap did not merely start the walk late: the
  // hero is still at x = 0.
  Seconds(2);
  EXPECT_FALSE(beehive::HeroStateManager::isOnPlatform);
  EXPECT_NEAR(HeroPos().x, 0, 0.1f);
}

TEST_F(Ride, ASwitchDuringATripIsIgnoredAndTheNextOneAfterArrivalGoesBack) {
  Switch();
  Seconds(1);
  // The height is noted one second into the trip, so the later comparison shows that the platform
  // kept rising after the second switch instead of turning round.
  const float during = PlatformY();
  Switch();
  Switch(7);  // another escalator's id
  // Together with the first second this makes 4.2 s, just past the four-second trip, so the next
  // Switch() finds the escalator standing and is obeyed.
  Seconds(3.2f);
  EXPECT_NEAR(PlatformY(), 2.75f, 0.01f) << "the trip went on to the top";
  EXPECT_GT(PlatformY(), during);
  EXPECT_TRUE(log.Contains("Escalator isn't active yet"));
  Switch();
  Seconds(4.2f);
  EXPECT_NEAR(PlatformY(), -3.25f, 0.01f) << "from the top it goes down";
}

// A platform less than 2 units from the top point, on either side of it, goes down; one at 2 units
// or more goes up. At 2.0 below it stands at y = 0.75 and still goes up, at 1.9 it stands at y =
// 0.85 and goes down, and at -1.0 it is above the top and goes down too.
TEST_F(Ride, WhereThePlatformStandsChoosesTheEnd) {
  struct Case {
    float belowTop;
    bool goesDown;
  };
  // Top point at y = 2.75.
  const Case cases[] = {{2.0f, false}, {1.9f, true}, {0.0f, true}, {-1.0f, true}, {5.0f, false}};
  for (const Case& c : cases) {
    Moving().SetPosition({4, 2.75f - c.belowTop, 0});
    Switch();
    // Each trip has to end before the next case, since a switch raised while the platform is still
    // moving would be ignored.
    Seconds(4.3f);
    EXPECT_NEAR(PlatformY(), c.goesDown ? -3.25f : 2.75f, 0.01f) << c.belowTop << " below the top";
  }
}

TEST_F(Ride, TheSignShowsProgressOnlyWhileTheHeroIsOffPlatformsAndIsResetOnArrival) {
  auto* sign = Find("Escalator/SignDown")->GetBehaviour<eng::SpriteRenderer>();  // the sign of a trip up
  Switch();
  Seconds(2);
  // The value counts removed segments out of 8, so it falls as progress grows: 8 at progress 0,
  // about 4 at one half.
  const float half = sign->GetFloat("_RemovedSegments", -1);
  EXPECT_NEAR(half, 4, 0.5f) << "half the ring after half the trip";
  // Only the flag is set; the hero himself stays on the ground. Three seconds into the trip
  // progress is about 0.75, which would leave 2 segments removed, so an unchanged value proves
  // that the sign was skipped while progress went on.
  beehive::HeroStateManager::isOnPlatform = true;
  Seconds(1);
  EXPECT_FLOAT_EQ(sign->GetFloat("_RemovedSegments", -1), half) << "not shown while the hero rides";
  EXPECT_GT(escalator->escalatorMovingProgress, 0.7f);
  Seconds(1.3f);
  EXPECT_FLOAT_EQ(sign->GetFloat("_RemovedSegments", -1), 8) << "progress 0 on arrival, hero or not";
  EXPECT_EQ(escalator->activeSign.get(), Find("Escalator/SignDown"));
  // The flag is static, so it is put back here and not left true for the next test in the same
  // process.
  beehive::HeroStateManager::isOnPlatform = false;
}

TEST_F(Ride, StepppingOnAndOffWithinTheDelayStillSwitches) {
  auto* activator = Find("Escalator/MovingPlatform/Trigger")->GetBehaviour<beehive::EscalatorActivator>();
  auto* heroCollider = hero->object().GetBehaviour<eng::Collider2D>();
  ASSERT_NE(heroCollider, nullptr);
  // The handlers are called by hand, so the hero need not stand on the platform and the times of
  // entering and leaving are exact.
  activator->OnTriggerEnter2D(heroCollider);
  EXPECT_TRUE(hero->isMovementLocked);
  Seconds(0.2f);
  activator->OnTriggerExit2D(heroCollider);
  Seconds(0.1f);
  EXPECT_TRUE(log.Contains("Hero exited. Escalator moving back to Point A."));
  EXPECT_TRUE(switches.raised.empty());
  // Nothing is raised 0.3 s after entering and one switch is there at 0.6 s, so the activator's
  // delay lies between the two.
  Seconds(0.3f);
  ASSERT_EQ(switches.raised.size(), 1u) << "leaving does not cancel the delay";
  EXPECT_TRUE(activator->escalatorSwitch);
  EXPECT_TRUE(log.Contains("Escalator activated. State: Moving to Point B"));
  // With the option off, the same enter and exit take the other branch: the log says that the
  // escalator stays, and escalatorSwitch keeps its value.
  activator->isGoingBackOnExit = false;
  activator->OnTriggerEnter2D(heroCollider);
  activator->OnTriggerExit2D(heroCollider);
  Seconds(0.1f);
  EXPECT_TRUE(activator->escalatorSwitch);
  EXPECT_TRUE(log.Contains("Hero exited. Escalator stays at Point B."));
}

TEST_F(Ride, SavedDataIsAppliedToThePlatformOfItsIdOnly) {
  auto* trigger = Find("Escalator/MovingPlatform/Trigger")->GetBehaviour<beehive::HeroPlatformTrigger>();
  auto* activator = Find("Escalator/MovingPlatform/Trigger")->GetBehaviour<beehive::EscalatorActivator>();
  auto* hub = beehive::GameEvents::current();
  // The point is local to the platform's parent, which is why the checks read localPosition. No
  // time passes between an event and its checks, so the handler has to change the platform,
  // trigger and activator inside the call.
  hub->EscalatorPlatformDataUpdate(5, eng::Vec3{0, 1, 0}, false, true, true);
  EXPECT_NEAR(Moving().localPosition().y, -3.25f, 1e-4f) << "another id";
  hub->EscalatorPlatformDataUpdate(2, eng::Vec3{0, 2.75f, 0}, false, true, true);
  EXPECT_NEAR(Moving().localPosition().y, 2.75f, 1e-4f);
  EXPECT_FALSE(trigger->isWalkOnPlatformAllowed);
  EXPECT_TRUE(trigger->isJumpOnPlatformAllowed);
  EXPECT_TRUE(activator->escalatorSwitch);
  EXPECT_NEAR(record->currentLocationPoint.y, -3.25f, 1e-4f) << "the record itself is kept current by the escalator";
}

TEST_F(Ride, SavedDataWithoutAnActivatorStillPlacesThePlatform) {
  world->Destroy(Find("Escalator/MovingPlatform/Trigger")->GetBehaviour<beehive::EscalatorActivator>());
  // A short wait lets the removal of the activator take effect before the event looks for it.
  Seconds(0.05f);
  beehive::GameEvents::current()->EscalatorPlatformDataUpdate(2, eng::Vec3{0, 1, 0}, true, true, true);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "EscalatorActivator not found"));
  EXPECT_NEAR(Moving().localPosition().y, 1, 1e-4f);
}

TEST(EscalatorStart, ASavedLocationPlacesThePlatformAndZeroMeansNoneSaved) {
  struct Case {
    const char* record;
    float expectedY;
  };
  const Case cases[] = {{R"("currentLocationPoint": [0, 1.5, 0])", 1.5f},
                        {R"("currentLocationPoint": [0, 0, 0])", -3.25f},
                        {R"("currentLocationPoint": [0.000001, 0, 0])", -3.25f}};
  // A new world is built for each record, because the saved location is taken when the level
  // starts. The third record, with x = 0.000001, shows that zero is tested with a tolerance and
  // not exactly.
  for (const Case& c : cases) {
    beehive_test::TestWorld w(beehive_test::kEverything, beehive_test::ShippedContentDir());
    std::string text = EscalatorLevel("");
    const std::string plain = R"({"type": "Platform", "id": 2})";
    // The platform's entry must occur in the level text exactly as spelled in plain; if it does
    // not, find returns npos and replace throws std::out_of_range, which fails the test.
    text.replace(text.find(plain), plain.size(), std::string(R"({"type": "Platform", "id": 2, )") + c.record + "}");
    ASSERT_NE(w.LoadText("EscalatorLevel", text), nullptr);
    w.Frames(2);
    eng::Object* moving = w.world().FindObject("Escalator/MovingPlatform");
    auto* record = w.world().FindObject("Escalator")->GetBehaviour<beehive::Platform>();
    EXPECT_NEAR(moving->localPosition().y, c.expectedY, 1e-4f) << c.record;
    EXPECT_NEAR(record->currentLocationPoint.y, c.expectedY, 1e-4f) << "the record takes where it stands";
  }
}

}  // namespace
}  // namespace esctest
