// The trigger that hides an object when a body of its layer enters: only that layer counts, the
// object stays hidden after the body leaves, and a trigger with nothing to hide is harmless.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "game/mechanisms/object_disable_trigger.h"
#include "support/game_harness.h"

namespace {

// A hero-layer trigger at x 4 hiding "Stopper", a ground-layer one at x -4 hiding "Other", and a crate
// on the interactives layer to push into the first.
class ObjectDisable : public beehive_test::HeroWorld {
 protected:
  std::string SceneText() const override {
    return R"({"objects": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "behaviours": [{"type": "BoxCollider2D", "size": [40, 1]}]},
      {"name": "Board", "position": [4, 1], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]},
        {"type": "ObjectDisableTrigger", "activatingObjectLayer": 64, "objectToDisable": "Stopper"}]},
      {"name": "GroundOnly", "position": [-4, 1], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]},
        {"type": "ObjectDisableTrigger", "activatingObjectLayer": 512, "objectToDisable": "Other"}]},
      {"name": "Empty", "position": [8, 1], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]},
        {"type": "ObjectDisableTrigger", "activatingObjectLayer": 64}]},
      {"name": "Stopper", "position": [4, 3], "behaviours": [{"type": "BoxCollider2D", "size": [1, 0.2]}]},
      {"name": "Other", "position": [-4, 3]},
      {"name": "Crate", "layer": "Interactives", "position": [2, 0.3], "behaviours": [{"type": "Rigidbody2D"},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";
  }
  void Put(const std::string& path, float x) {
    auto* body = world->FindObject(path)->GetBehaviour<eng::Rigidbody2D>();
    body->SetPosition({x, body->position().y});
    Seconds(0.2f);
  }
  bool Shown(const std::string& path) { return world->FindObject(path)->activeSelf(); }
};

TEST_F(ObjectDisable, OnlyABodyOfItsLayerHidesTheObjectForGood) {
  Put("Crate", 4);
  EXPECT_TRUE(Shown("Stopper")) << "a crate on another layer is no hero";
  Put("Crate", 2);
  Put("Hero", -4);
  EXPECT_TRUE(Shown("Other")) << "the hero is not on the ground layer";
  Put("Hero", 4);
  EXPECT_FALSE(Shown("Stopper")) << "the hero walked in";
  Put("Hero", 0);
  EXPECT_FALSE(Shown("Stopper")) << "leaving does not show it again";
  EXPECT_TRUE(Shown("Other"));
  Put("Hero", 8);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "")) << "a trigger with nothing to hide is no fault";
}

}  // namespace
