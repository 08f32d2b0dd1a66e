#pragma once
// A small level for the escalator pieces: the input layer, a camera, "Walk" ground (top at y = -3)
// from x = -8 to 3, a ledge (top at y = 3) from x = 6 to 12, between them an escalator (id 2) whose
// moving platform stands at the bottom, a sound player and the real Hero at x = 0. Scenes of a test
// add their own objects through Extra().
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/escalator_activator.h"
#include "game/mechanisms/escalator_top_bottom_controller.h"
#include "game/mechanisms/hero_platform_trigger.h"
#include "game/mechanisms/platform.h"
#include "support/small_level.h"

namespace esctest {

// Counts the switches raised on the hub.
struct SwitchLog {
  std::vector<std::pair<int, bool>> raised;
  void Switch(int id, bool changed) { raised.push_back({id, changed}); }
};

inline std::string EscalatorLevel(const std::string& extra) {
  beehive_test::SmallLevel level;
  level.cameraX = 3;
  level.ui = beehive_test::SmallLevel::UiManager(beehive_test::SmallLevel::kPlayable);
  return level.Text(R"(
  {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [-2.5, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [11, 1]}]},
  {"name": "Ledge", "tag": "Walk", "layer": "Ground", "position": [9, 2.5], "behaviours": [{"type": "BoxCollider2D", "size": [6, 1]}]},
  {"name": "Escalator", "position": [4, 0], "behaviours": [
     {"type": "Platform", "id": 2},
     {"type": "EscalatorTopBottomController", "escalatorPlatform": "Escalator/MovingPlatform", "topPoint": "Escalator/Top",
      "bottomPoint": "Escalator/Bottom", "platformData": "Escalator", "escalatorMovingSFX": "ElevatorPlatformMove",
      "escalatorArrivedSFX": "ElevatorPlatformArrived", "exitSignDown": "Escalator/SignDown", "exitSignUp": "Escalator/SignUp"}],
   "children": [
     {"name": "Top", "position": [0, 2.75]},
     {"name": "Bottom", "position": [0, -3.25]},
     {"name": "SignDown", "position": [-1.5, -2], "behaviours": [
       {"type": "SpriteRenderer", "shape": "Circle", "size": [0.5, 0.5], "materialFloats": [{"name": "_SegmentCount", "value": 8}]},
       {"type": "CircularProgressController", "spriteRenderer": "Escalator/SignDown"}]},
     {"name": "SignUp", "position": [1.5, 3], "behaviours": [
       {"type": "SpriteRenderer", "shape": "Circle", "size": [0.5, 0.5], "materialFloats": [{"name": "_SegmentCount", "value": 8}]},
       {"type": "CircularProgressController", "spriteRenderer": "Escalator/SignUp"}]},
     {"name": "MovingPlatform", "layer": "Platform", "position": [0, -3.25], "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}],
      "children": [
        {"name": "Floor", "tag": "Walk", "layer": "Ground", "behaviours": [{"type": "BoxCollider2D", "size": [2, 0.5]}]},
        {"name": "Trigger", "layer": "Platform", "position": [0, 0.8], "behaviours": [
          {"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 1]},
          {"type": "HeroPlatformTrigger", "platformID": 2, "platformRb": "Escalator/MovingPlatform", "isWalkOnPlatformAllowed": true},
          {"type": "EscalatorActivator", "id": 2}]}]}]},
  {"template": "Hero", "name": "Hero", "position": [0, -3]})" +
                    extra);
}

class EscalatorLevelTest : public beehive_test::SmallLevelTest {
 protected:
  // Objects appended to the level's list (each starting with a comma).
  virtual std::string Extra() const { return ""; }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadLevel("EscalatorLevel", EscalatorLevel(Extra())));
    escalator = world->FindObject("Escalator")->GetBehaviour<beehive::EscalatorTopBottomController>();
    record = world->FindObject("Escalator")->GetBehaviour<beehive::Platform>();
    ASSERT_NE(escalator, nullptr);
    ASSERT_NE(record, nullptr);
    // The sound player a game manager would hand out.
    sounds = world->FindObjectOfType<beehive::SFXManager>();
    escalator->sfxManager = sounds;
    hero->sfxManager = sounds;
    beehive::GameEvents::current()->onEscalatorSwitchChange.Subscribe(&switches, &SwitchLog::Switch);
    Seconds(0.5f);  // the hero settles
  }
  void TearDown() override {
    if (auto* hub = beehive::GameEvents::registered())
      hub->onEscalatorSwitchChange.Unsubscribe(&switches, &SwitchLog::Switch);
    SmallLevelTest::TearDown();
  }
  void Seconds(float s) { harness->Seconds(s); }
  eng::Object* Find(const std::string& path) const { return world->FindObject(path); }
  eng::Object& Moving() const { return *escalator->escalatorPlatform; }
  float PlatformY() const { return Moving().position().y; }
  void Switch(int id = 2) { beehive::GameEvents::current()->EscalatorSwitchChange(id, true); }

  beehive::EscalatorTopBottomController* escalator = nullptr;
  beehive::Platform* record = nullptr;
  SwitchLog switches;
  beehive::SFXManager* sounds = nullptr;
};

}  // namespace esctest
