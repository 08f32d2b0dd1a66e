#pragma once
// The harness world with controllers put straight into its content cache.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "support/world_harness.h"

class AnimatorFixture : public ::testing::Test {
 protected:
  beehive_test::TestWorld harness;
  eng::World& world = harness.world();

  void PutController(const std::string& name, const std::string& json) {
    harness.Put("animation/" + name + ".controller.json", json);
  }
  // An object "Thing" (with a child "Lid") carrying an Animator of the given controller.
  eng::Animator* Spawn(const std::string& controller, const std::string& extraBehaviours = "") {
    std::string scene = R"({"objects": [{"name": "Thing", "behaviours": [{"type": "Animator", "controller": ")" +
                        controller + "\"}" + extraBehaviours + R"(], "children": [{"name": "Lid", "position": [0, 1]}]}]})";
    world.LoadSceneFromText("T", scene, eng::LoadSceneMode::Single);
    eng::Object* o = world.FindObject("Thing");
    return o ? o->GetBehaviour<eng::Animator>() : nullptr;
  }
  void StepSeconds(float s, float dt = 0.05f) { world.StepSeconds(s, dt); }
};
