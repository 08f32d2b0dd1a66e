#include <gtest/gtest.h>

#include "engine/platform/letterbox.h"

namespace eng {
namespace {

TEST(LetterboxTest, FitsSixteenByNineCentred) {
  struct Case {
    int w, h;
    GameArea want;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},     // exact: no bars
      {2560, 1440, {0, 0, 2560, 1440}},   // high-DPI output of the same window
      {1280, 1024, {0, 152, 1280, 720}},  // taller: bars top and bottom
      {2000, 720, {360, 0, 1280, 720}},   // wider: bars left and right
      {1, 1, {0, 0, 1, 1}},               // never an empty area
      {0, -5, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    GameArea a = FitGameArea(c.w, c.h);
    EXPECT_EQ(a.x, c.want.x);
    EXPECT_EQ(a.y, c.want.y);
    EXPECT_EQ(a.w, c.want.w);
    EXPECT_EQ(a.h, c.want.h);
  }
}

TEST(LetterboxTest, WindowPointsMapToGamePixels) {
  GameArea a = FitGameArea(2560, 2048);  // a 1280x1024 window at twice the pixels
  EXPECT_EQ(a.y, 304);
  EXPECT_EQ(WindowToGame({0, 152}, 2, 2, a), Vec2(0, 0));      // top left of the picture
  EXPECT_EQ(WindowToGame({10, 100}, 2, 2, a), Vec2(20, -104));  // on the top bar
  EXPECT_EQ(WindowToGame({640, 512}, 2, 2, a), Vec2(1280, 720));  // the window's centre is the game's
  EXPECT_EQ(a.w, 2560);
  EXPECT_EQ(a.h, 1440);
}

}  // namespace
}  // namespace eng
