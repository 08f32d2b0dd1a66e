// Renders the hero in each of its animations into an offscreen software renderer, checks that the
// poses differ on screen, and writes the contact sheet (docs/hero-poses.png when
// BEEHIVE_WRITE_DOCS is set, else into the test's temporary folder).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace {

// A cell behind each pose with its animation's name under it.
class PoseCaption : public eng::Renderer2D {
  // The text arrives from the scene's JSON under the key that Declare registers, and Draw places
  // everything relative to the object's position, which is where the hero's feet stand.
  ENG_BEHAVIOUR(PoseCaption)
 public:
  std::string text;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    // The base's fields are declared first so that the caption keeps them beside its own.
    Renderer2D::Declare(t);
    t.Add("text", &PoseCaption::text);
  }
  void Draw(eng::Painter& p) override {
    eng::Vec2 at = object().position().xy();
    // The card is kept smaller than a grid cell of about 2.13 by 2.4 units, so neighbouring cards
    // stay apart.
    p.RoundedRect(at + eng::Vec2{0, 0.72f}, {1.95f, 2.05f}, 0.18f,
                  eng::ShapeStyle(eng::Color{1, 0.97f, 0.88f, 1}).Outline({0.85f, 0.72f, 0.45f, 1}, 0.03f));
    p.Text(text, at + eng::Vec2{0, -0.15f}, 0.2f, {0.35f, 0.22f, 0.1f, 1});
  }
};
ENG_REGISTER(PoseCaption)

struct Pose {
  const char* animation;
  float time;
};
// Times are seconds into each clip. The loops below count to a literal 10 and the grid is five by
// two, so adding a pose means changing those too.
const Pose kPoses[] = {{"idle", 0.8f},    {"move", 0.15f},   {"moveBackward", 0.15f}, {"moveToIdle", 0.18f},
                       {"push", 0.4f},    {"jump", 0.3f},    {"jumpUp", 0.25f},       {"jumpDown", 0.25f},
                       {"nope", 0.35f},   {"poke", 0.3f}};
constexpr int kCols = 5, kW = 1600, kH = 720;
constexpr float kSize = 2.4f;  // half height in world units: 150 px per unit

// The view is 2 * 2.4 * 1600 / 720 = 10.67 units wide, which gives 2.13 per column, and
// subtracting 2 centres the middle column on x = 0. The rows lie 2.4 units apart, half the view's
// height. Pose 7 is in column 2 of the second row, so its feet are at (0, -2.1).
eng::Vec2 CellFeet(int i) {
  float spacing = 2 * kSize * kW / kH / kCols;
  return {(static_cast<float>(i % kCols) - 2) * spacing, i < kCols ? 0.3f : -2.1f};
}

TEST(HeroContactSheet, EveryAnimationDrawsADifferentPose) {
  auto content = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  ASSERT_TRUE(content->Load(BEEHIVE_CONTENT_DIR, errors));
  eng::World world(content);
  // The camera takes its size from kSize, the same value CellFeet uses; if they disagreed, the
  // poses would drift out of the pixel cells compared below.
  std::string objects = R"({"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera",
      "orthographicSize": )" + std::to_string(kSize) + R"(, "backgroundColor": "#f3dca4"}]})";
  for (int i = 0; i < 10; ++i) {
    eng::Vec2 f = CellFeet(i);
    // Skeleton and caption sit on one object and so share its position; the numbered name is how
    // the next loop finds the hero again.
    objects += R"(, {"name": "Hero)" + std::to_string(i) + R"(", "position": [)" + std::to_string(f.x) + ", " +
               std::to_string(f.y) + R"(], "behaviours": [{"type": "SkeletonAnimation", "skeleton": "hero", "sortingOrder": 1,
                "animationName": ")" + kPoses[i].animation + R"("}, {"type": "PoseCaption", "text": ")" +
               kPoses[i].animation + "\"}]}";
  }
  ASSERT_NE(world.LoadSceneFromText("Sheet", "{\"objects\": [" + objects + "]}", eng::LoadSceneMode::Single), nullptr);
  for (int i = 0; i < 10; ++i) {
    auto* s = world.FindObject("Hero" + std::to_string(i))->GetBehaviour<eng::SkeletonAnimation>();
    ASSERT_EQ(s->StateName(), kPoses[i].animation);
    // Without a mix the pose drawn is the clip's own at the chosen time.
    s->state().GetCurrent(0)->mixDuration = 0;
    // Ticks this one behaviour and does not step the world, so each hero can stop at a different
    // time.
    s->Tick(kPoses[i].time);
  }

  // Four bytes per pixel, which the cell reader below relies on when it reads whole uint32_t
  // values.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  // The renderer draws into the surface's memory, so the surface has to outlive it; the clean-up
  // at the end keeps that order.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    // The enclosing block ends the render system before its renderer is destroyed.
    eng::RenderSystem rs;
    rs.SetTarget(renderer, kW, kH);
    rs.DrawFrame(world);
    // Flushes the queued drawing into the surface, so it must come before the pixels are read.
    SDL_RenderPresent(renderer);

    // Each cell's pixels, to compare the poses.
    auto cell = [&](int i) {
      std::vector<uint32_t> px;
      // Cells are 320 by 360 pixels; pose 7 starts at x = 640, y = 360.
      int cw = kW / kCols, ch = kH / 2, x0 = (i % kCols) * cw, y0 = (i / kCols) * ch;
      const auto* base = static_cast<const uint8_t*>(surface->pixels);
      // Rows are stepped by pitch, in bytes, since a surface row may be longer than its pixels.
      for (int y = y0; y < y0 + ch; ++y)
        for (int x = x0; x < x0 + cw; ++x) px.push_back(*reinterpret_cast<const uint32_t*>(base + y * surface->pitch + x * 4));
      return px;
    };
    std::vector<std::vector<uint32_t>> cells;
    for (int i = 0; i < 10; ++i) cells.push_back(cell(i));
    for (int i = 0; i < 10; ++i) {
      std::set<uint32_t> colours(cells[i].begin(), cells[i].end());
      EXPECT_GT(colours.size(), 20u) << kPoses[i].animation << " drew nothing";
      for (int j = i + 1; j < 10; ++j) {
        int differ = 0;
        // Equal cell sizes make index k the same spot in both cells. The limit of 4000 is about
        // 3.5% of a cell's 115200 pixels.
        for (std::size_t k = 0; k < cells[i].size(); ++k) differ += cells[i][k] != cells[j][k];
        // The captions differ too; a pose change moves far more pixels than a word.
        EXPECT_GT(differ, 4000) << kPoses[i].animation << " looks like " << kPoses[j].animation;
      }
    }
    // A variable that is set but empty counts as not set.
    const char* toDocs = std::getenv("BEEHIVE_WRITE_DOCS");
    std::string path = toDocs && *toDocs ? std::string(BEEHIVE_CONTENT_DIR) + "/../docs/hero-poses.png"
                                         : ::testing::TempDir() + "hero-poses.png";
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path << ": " << IMG_GetError();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
