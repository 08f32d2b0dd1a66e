/*
 * Renders whole frames into a small in-memory target and reads pixels back to check position,
 * order, blending, images, text, particles and the debug overlay. A test loads a scene that starts
 * with the shared camera, steps the world so that its RenderSystem draws, then samples colours
 * through WorldPixel or At. The target must be handed to the system before the step, since without
 * one nothing is painted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "offscreen_target.h"

namespace {

// The background bytes 0x10, 0x20, 0x30 are what tests expect wherever no shape covers the screen.
const char* kCamera = R"({"name": "Cam", "position": [0, 0, -10],
  "behaviours": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#102030"}]})";

// 200x100 pixels showing 20x10 world units: 10 pixels per unit, world origin at (100, 50).
class FrameRender : public ::testing::Test {
 protected:
  FrameRender() : target_(200, 100), world_(GameContent()) {}
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on to
    // draw with a null renderer.
    ASSERT_NE(target_.renderer(), nullptr) << SDL_GetError();
    system_ = world_.AddSystem<eng::RenderSystem>();
    system_->SetTarget(target_.renderer(), 200, 100);
  }
  void TearDown() override { eng::Camera::SetScreenSize(1280, 720); }
  void Load(const std::string& objects) {
    // The camera is always the first object; the comma is added only when more objects follow,
    // which keeps the JSON valid for an empty argument.
    world_.LoadSceneFromText("T", std::string(R"({"objects": [)") + kCamera + (objects.empty() ? "" : ",") + objects + "]}",
                             eng::LoadSceneMode::Single);
  }
  // World y points up and pixel rows run down, hence the minus: (5, 1.5) becomes pixel (150, 35).
  // Points must stay inside the view, as x = 10 would already give column 200, one past the last.
  Rgba WorldPixel(float x, float y) { return target_.At(static_cast<int>(100 + x * 10), static_cast<int>(50 - y * 10)); }

  // Members are destroyed in reverse order, so the world goes before the SDL renderer that its
  // system was given.
  OffscreenTarget target_;
  eng::World world_;
  eng::RenderSystem* system_ = nullptr;
};

TEST_F(FrameRender, BackgroundAndShapesLandWhereTheCameraSaysSo) {
  Load(R"({"name": "Box", "position": [-5, 0], "behaviours": [{"type": "SpriteRenderer", "size": [4, 4], "color": "#ff0000"}]},
          {"name": "Ball", "position": [5, 0], "behaviours": [{"type": "SpriteRenderer", "shape": "Circle", "size": [4, 4], "color": "#00ff00"}]})");
  world_.Step(0.02f);
  EXPECT_TRUE(Near(target_.At(2, 2), {0x10, 0x20, 0x30, 255}));
  EXPECT_TRUE(Near(WorldPixel(-5, 0), {255, 0, 0, 255}));
  // The box spans -7 to -3 across and -2 to 2 up, so this point lies just inside its top right
  // corner.
  EXPECT_TRUE(Near(WorldPixel(-3.5f, 1.5f), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(WorldPixel(5, 1.5f), {0, 255, 0, 255}));
  // The circle's box corner is outside the circle.
  EXPECT_TRUE(Near(WorldPixel(6.8f, 1.8f), {0x10, 0x20, 0x30, 255}));
  // Only the two sprites are listed; the camera object adds no entry.
  EXPECT_EQ(system_->lastDrawList().size(), 2u);
}

TEST_F(FrameRender, LaterInOrderCoversEarlier) {
  // Top comes first in the scene, so without its sortingOrder the larger white sprite would be
  // drawn later and hide it. The point (2, 2) is inside Under, which reaches 3, but outside Top,
  // which reaches 1.
  Load(R"({"name": "Top", "behaviours": [{"type": "SpriteRenderer", "size": [2, 2], "color": "#0000ff", "sortingOrder": 1}]},
          {"name": "Under", "behaviours": [{"type": "SpriteRenderer", "size": [6, 6], "color": "#ffffff"}]})");
  world_.Step(0.02f);
  EXPECT_TRUE(Near(WorldPixel(0, 0), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(WorldPixel(2, 2), {255, 255, 255, 255}));
}

TEST_F(FrameRender, OpacityBlendsOverTheBackground) {
  Load(R"({"name": "Glass", "behaviours": [{"type": "SpriteRenderer", "size": [4, 4], "color": [1, 1, 1, 0.5]}]})");
  world_.Step(0.02f);
  Rgba c = WorldPixel(0, 0);
  // Half white over the background: (255 + 16) / 2 = 135 for red and (255 + 48) / 2 = 151 for
  // blue, with 3 levels of slack for rounding.
  EXPECT_NEAR(c.r, (255 + 0x10) / 2, 3);
  EXPECT_NEAR(c.b, (255 + 0x30) / 2, 3);
}

TEST_F(FrameRender, ImagesLoadAndFlip) {
  std::string path = std::string(BEEHIVE_TEST_DATA) + "/render/halves.png";
  Load(R"({"name": "Plain", "position": [-5, 0], "behaviours": [{"type": "SpriteRenderer", "sprite": ")" + path +
       R"(", "size": [4, 4]}]},
          {"name": "Flipped", "position": [5, 0], "behaviours": [{"type": "SpriteRenderer", "sprite": ")" + path +
       R"(", "size": [4, 4], "flipX": true}]})");
  world_.Step(0.02f);
  // The image is red on its left half and blue on its right. The plain sprite is centred at -5 and
  // the flipped one at 5, so points one unit either side of each centre show the halves swapped.
  EXPECT_TRUE(Near(WorldPixel(-6, 0), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(WorldPixel(-4, 0), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(WorldPixel(4, 0), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(WorldPixel(6, 0), {255, 0, 0, 255}));
}

TEST_F(FrameRender, SlicedImageKeepsItsBorder) {
  std::string path = std::string(BEEHIVE_TEST_DATA) + "/render/frame.png";
  // 12px image, 4px borders at 10 px per unit: 0.4 world units of border however wide the sprite.
  Load(R"({"name": "Panel", "behaviours": [{"type": "SpriteRenderer", "sprite": ")" + path +
       R"(", "size": [8, 6], "drawMode": "Sliced", "pixelsPerUnit": 10,
            "sliceBorder": {"left": 4, "right": 4, "top": 4, "bottom": 4}}]})");
  world_.Step(0.02f);
  // The panel's left edge is at -4 and the border ends at -3.6, so -3.85 is frame and -3.3 is
  // already fill. Plain stretching would make the border 8 * 4 / 12 = 2.67 units wide, and -3.3
  // would still be frame.
  EXPECT_TRUE(Near(WorldPixel(-3.85f, 0), {40, 20, 0, 255}, 6));
  EXPECT_TRUE(Near(WorldPixel(-3.3f, 0), {250, 220, 120, 255}, 6));
  // The top edge is at 3 and its border reaches down to 2.6.
  EXPECT_TRUE(Near(WorldPixel(0, 2.85f), {40, 20, 0, 255}, 6));
}

TEST_F(FrameRender, MissingImageIsLoggedOnceNamingFileAndField) {
  eng::log::Capture cap;
  Load(R"({"name": "Ghost", "behaviours": [{"type": "SpriteRenderer", "sprite": "art/nothing_here.png"}]})");
  // Three frames try to draw the same missing image, yet only one error may appear; a message
  // repeated per frame would give more.
  world_.StepFrames(3, 0.02f);
  EXPECT_EQ(cap.CountOf(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(cap.Contains("nothing_here.png"));
  EXPECT_TRUE(cap.Contains("field sprite"));
  EXPECT_TRUE(cap.Contains("Ghost"));
}

TEST_F(FrameRender, SameFrameGivesTheSamePixels) {
  std::string scene = R"({"name": "Hex", "behaviours": [{"type": "SpriteRenderer", "shape": "Hexagon", "size": [3, 3.4],
      "color": "#f0b030", "gradient": true, "gradientColor": "#a85a12", "outlineColor": "#5a3a1a", "outlineWidth": 0.15}]},
     {"name": "Fx", "position": [4, -2], "behaviours": [{"type": "ParticleSystem", "rateOverTime": 40, "burstCount": 10,
      "spread": 120, "gravityModifier": 0.3, "seed": 7}]},
     {"name": "Label", "position": [-5, 3], "behaviours": [{"type": "TextRenderer", "text": "Honey", "fontSize": 1.2}]})";
  Load(scene);
  world_.StepFrames(10, 1.f / 60);
  auto first = target_.Pixels();
  // A second world with its own system and target replays the same scene with the same steps, so
  // equal pixels mean that nothing carried over from the first run and that the particles follow
  // their seed.
  eng::World again(GameContent());
  auto* sys2 = again.AddSystem<eng::RenderSystem>();
  OffscreenTarget t2(200, 100);
  sys2->SetTarget(t2.renderer(), 200, 100);
  again.LoadSceneFromText("T", std::string(R"({"objects": [)") + kCamera + "," + scene + "]}", eng::LoadSceneMode::Single);
  again.StepFrames(10, 1.f / 60);
  EXPECT_EQ(first, t2.Pixels());
  // The text put some light pixels near its anchor.
  int light = 0;
  // The label at (-5, 3) maps to pixel (50, 20), and this window surrounds it. The hexagon and the
  // particle emitter are centred elsewhere, and the background's red of 16 is far below 200.
  for (int y = 12; y < 28; ++y)
    for (int x = 30; x < 70; ++x) light += t2.At(x, y).r > 200;
  EXPECT_GT(light, 10);
}

TEST_F(FrameRender, WithoutTargetNothingIsDrawn) {
  Load(R"({"name": "Box", "behaviours": [{"type": "SpriteRenderer", "size": [4, 4]}]})");
  system_->SetTarget(nullptr, 0, 0);
  world_.Step(0.02f);
  // The last drawn list is empty because no frame was painted, while BuildDrawList works from the
  // world alone and still finds the box.
  EXPECT_TRUE(system_->lastDrawList().empty());
  EXPECT_EQ(system_->lastStats().triangles, 0);
  EXPECT_EQ(system_->BuildDrawList(world_).size(), 1u);  // still inspectable
}

TEST_F(FrameRender, DebugViewCallsTheOverlayHook) {
  Load(R"({"name": "Box", "behaviours": [{"type": "SpriteRenderer", "size": [2, 2], "color": "#000000"}]})");
  int calls = 0;
  system_->debugOverlay = [&](eng::Painter& p) {
    // The hook draws in world units: the line at y = -4 is 0.4 units, or 4 pixels, thick and is
    // centred on row 90.
    ++calls;
    p.Line({-8, -4}, {8, -4}, 0.4f, eng::Color{1, 1, 0, 1});
  };
  world_.Step(0.02f);
  // Setting the hook is not enough; it runs only once debugDraw is on.
  EXPECT_EQ(calls, 0);
  system_->debugDraw = true;
  world_.Step(0.02f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Near(WorldPixel(0, -4), {255, 255, 0, 255}));
}

}  // namespace

namespace {

TEST_F(FrameRender, TextIsDrawnUpright) {
  Load(R"({"name": "Label", "behaviours": [{"type": "TextRenderer", "text": "T", "fontSize": 6, "color": "#ffffff"}]})");
  world_.Step(0.02f);
  // A capital T: its bar is at the top of the lit area, its stem alone at the bottom.
  int top = -1, bottom = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (target_.At(x, y).r > 200) {
        // The first lit row is kept as top, while bottom moves on with each lit row and ends at
        // the last.
        if (top < 0) top = y;
        bottom = y;
      }
  // If nothing was lit, both are -1 and the test ends here, before litIn could be asked for a row
  // outside the surface.
  ASSERT_GT(bottom - top, 10);
  auto litIn = [&](int y) {
    int n = 0;
    for (int x = 0; x < 200; ++x) n += target_.At(x, y).r > 200;
    return n;
  };
  // Sampling one row in from each end avoids the faint edge rows. Upside down, the narrow stem
  // would be on top and the comparison would fail.
  EXPECT_GT(litIn(top + 1), 2 * litIn(bottom - 1));
}

}  // namespace
