/*
 * Loads a two-level scene into a plain world and finds the child by its slash-separated path to
 * check its position.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

TEST(WorldSmoke, LoadsSceneFromText) {
  eng::World w;
  auto* s = w.LoadSceneFromText("T", R"({"objects":[{"name":"A","children":[{"name":"B","position":[1,2]}]}]})",
                                eng::LoadSceneMode::Single);
  ASSERT_NE(s, nullptr);
  eng::Object* b = w.FindObject("A/B");
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->position().x, 1);
}
