// A one-shot effect removes itself once its particle systems (on it and its children) have stopped and
// their last particles died; a looping one, or one still showing particles, stays.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/destroy_when_particles_done.h"

namespace {

struct Case {
  const char* name;
  const char* systems;  // the child particle systems' fields
  float aliveAt;        // seconds at which the effect must still be there
  float goneBy;         // seconds by which it must be gone; < 0: never
};

TEST(DestroyWhenParticlesDone, TheEffectGoesOnceEveryParticleHasDied) {
  const Case cases[] = {
      {"one burst", R"([{"loop": false, "duration": 0.2, "burstCount": 4, "rateOverTime": 0, "startLifetime": 0.5}])", 0.4f,
       0.6f},
      {"the longest-lived child decides",
       R"([{"loop": false, "duration": 0.1, "burstCount": 1, "rateOverTime": 0, "startLifetime": 0.2},
           {"loop": false, "duration": 0.1, "burstCount": 1, "rateOverTime": 0, "startLifetime": 1.5}])",
       1.4f, 1.7f},
      {"emitting for its whole duration", R"([{"loop": false, "duration": 1.0, "rateOverTime": 20, "startLifetime": 0.3}])",
       1.1f, 1.5f},
      {"looping", R"([{"loop": true, "duration": 0.2, "burstCount": 2, "startLifetime": 0.1}])", 5.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::World world;
    std::string children;
    int i = 0;
    const std::string list = c.systems;
    // Each system on its own child object.
    std::size_t at = 0;
    while ((at = list.find('{', at)) != std::string::npos) {
      const std::size_t end = list.find('}', at);
      if (!children.empty()) children += ", ";
      children += R"({"name": "S)" + std::to_string(i++) + R"(", "behaviours": [{"type": "ParticleSystem", )" +
                  list.substr(at + 1, end - at - 1) + "}]}";
      at = end;
    }
    ASSERT_NE(world.LoadSceneFromText("T", R"({"objects": [{"name": "Effect", "behaviours": [{"type": "DestroyWhenParticlesDone"}],
        "children": [)" + children + "]}]}",
                                      eng::LoadSceneMode::Single),
              nullptr);
    ASSERT_NE(world.FindObject("Effect"), nullptr);
    world.StepSeconds(c.aliveAt, 1.f / 60);
    EXPECT_NE(world.FindObject("Effect"), nullptr) << "gone too early";
    if (c.goneBy < 0) continue;
    world.StepSeconds(c.goneBy - c.aliveAt, 1.f / 60);
    EXPECT_EQ(world.FindObject("Effect"), nullptr) << "still there";
  }
}

}  // namespace
