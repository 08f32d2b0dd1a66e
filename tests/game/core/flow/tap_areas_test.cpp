// Content rule of the shipped levels: no tap area ("Walk" or "WalkOnly" ground) reaches past a click
// barrier. A tap beyond a barrier could only ask for a walk the barrier rule turns down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/core/flow/level_scene_manager.h"

namespace {

TEST(TapAreas, NoTapAreaOfALevelReachesPastAClickBarrier) {
  auto content = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  ASSERT_TRUE(content->Load(BEEHIVE_CONTENT_DIR, errors));
  int levels = 0, checked = 0;
  for (const std::string& scene : content->buildList()) {
    eng::World world(content);
    if (!world.LoadScene(scene)) continue;
    if (!world.FindObjectOfType<beehive::LevelSceneManager>()) continue;  // menus and background scenes
    ++levels;
    const std::vector<eng::Object*> barriers = world.FindObjectsWithTag("ClickBarrier");
    for (eng::Collider2D* area : world.FindObjectsOfType<eng::Collider2D>()) {
      const eng::Object& o = area->object();
      if (!o.CompareTag("Walk") && !o.CompareTag("WalkOnly")) continue;
      const eng::Bounds2D b = area->bounds();
      for (const eng::Object* barrier : barriers) {
        const float x = barrier->position().x;
        ++checked;
        EXPECT_TRUE(b.max.x < x || b.min.x > x)
            << scene << ": " << o.Path() << " spans x " << b.min.x << " to " << b.max.x << ", across "
            << barrier->Path() << " at x " << x;
      }
    }
    world.Quit();
  }
  EXPECT_GE(levels, 2) << "the build list's levels were not found";
  EXPECT_GT(checked, 0) << "no level has both tap areas and click barriers";
}

}  // namespace
