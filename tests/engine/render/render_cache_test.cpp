// The cached drawing (kept draw order, culling, pictures of unchanged runs, rasterised shapes) must
// look like drawing everything as triangles every frame, and must follow every change at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "offscreen_target.h"

namespace {

constexpr int kW = 320, kH = 180;

// How far a picture is from the reference.
struct Diff {
  double over16 = 0;  // share of pixels off by more than 16 in some channel
  double mean = 0;    // mean of the largest channel difference
};

Diff Compare(const OffscreenTarget& a, const OffscreenTarget& b) {
  long over = 0;
  double sum = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Rgba p = a.At(x, y), q = b.At(x, y);
      int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      over += m > 16;
      sum += m;
    }
  return {static_cast<double>(over) / (kW * kH), sum / (kW * kH)};
}

// A honeycomb wall (outlined, gradient hexagons at fractional positions), round shapes, a polygon,
// plain boxes, and one box that moves between them in the draw order.
std::string CombScene() {
  std::string s = R"({"name": "Cam", "position": [0, 0, -10],
      "behaviours": [{"type": "Camera", "orthographicSize": 4.5, "backgroundColor": "#2a1a0c"}]})";
  for (int i = 0; i < 80; ++i) {
    float x = -9.3f + (i % 10) * 1.93f + (i / 10 % 2) * 0.96f, y = -4.1f + (i / 10) * 1.17f;
    s += R"(,{"name": "h)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + "," + std::to_string(y) +
         R"(], "behaviours": [{"type": "SpriteRenderer", "shape": "Hexagon", "size": [1.7, 1.7], "color": "#c98a2a",
          "gradient": true, "gradientColor": "#6b441a", "outlineColor": "#4a2e10", "outlineWidth": 0.07,
          "sortingOrder": -5}]})";
  }
  s += R"(,{"name": "Pill", "position": [-3.3, 1.2], "behaviours": [{"type": "SpriteRenderer", "shape": "Capsule",
        "size": [3.1, 0.7], "color": [1, 0.9, 0.6, 0.8], "sortingOrder": 2}]},
      {"name": "Ball", "position": [2.45, -1.3], "behaviours": [{"type": "SpriteRenderer", "shape": "Circle",
        "size": [1.3, 1.3], "color": "#f4d27a", "outlineColor": "#000000", "outlineWidth": 0.1, "sortingOrder": 2}]},
      {"name": "Panel", "position": [4.1, 2.2], "behaviours": [{"type": "SpriteRenderer", "shape": "RoundedRectangle",
        "size": [2.2, 1.1], "cornerRadius": 0.3, "color": "#fff3d0", "sortingOrder": 2}]},
      {"name": "Leaf", "position": [-6.2, -2.4], "behaviours": [{"type": "SpriteRenderer", "shape": "Polygon",
        "points": [[-0.5, -0.5], [0.5, -0.3], [0.1, 0.5], [0, 0]], "size": [1.4, 1.6], "color": "#5a8a2a", "sortingOrder": 2}]},
      {"name": "Floor", "position": [0.3, -4.2], "behaviours": [{"type": "SpriteRenderer", "size": [21.3, 1.05],
        "color": "#efe0b0", "sortingOrder": 3}]},
      {"name": "Mover", "position": [0, 0], "behaviours": [{"type": "SpriteRenderer", "size": [0.9, 0.9],
        "color": "#3070ff", "sortingOrder": 0}]})";
  return s;
}

// The system under test draws in the world's loop; the reference draws the same world every frame
// with every cache off.
class RenderCache : public ::testing::Test {
 public:
  RenderCache() : cached_(kW, kH), plain_(kW, kH), world_(GameContent()) {}
  void SetUp() override {
    ASSERT_NE(cached_.renderer(), nullptr) << SDL_GetError();
    system_ = world_.AddSystem<eng::RenderSystem>();
    system_->SetTarget(cached_.renderer(), kW, kH);
    reference_.cacheLayers = false;
    reference_.cacheShapes = false;
    reference_.SetTarget(plain_.renderer(), kW, kH);
  }
  void TearDown() override {
    reference_.SetTarget(nullptr, 0, 0);
    eng::Camera::SetScreenSize(1280, 720);
  }
  void Load(const std::string& objects) {
    world_.LoadSceneFromText("T", R"({"objects": [)" + objects + "]}", eng::LoadSceneMode::Single);
  }
  // One frame in both; the difference of the two pictures.
  Diff Frame() {
    world_.Step(1.f / 60);
    reference_.DrawFrame(world_);
    return Compare(cached_, plain_);
  }
  static void ExpectLooksSame(const Diff& d, const std::string& when) {
    EXPECT_LT(d.over16, 0.02) << when;
    EXPECT_LT(d.mean, 1.5) << when;
  }
  eng::SpriteRenderer* Sprite(const std::string& name) {
    eng::Object* o = world_.FindObject(name);
    return o ? o->GetBehaviour<eng::SpriteRenderer>() : nullptr;
  }

  OffscreenTarget cached_, plain_;
  eng::World world_;
  eng::RenderSystem* system_ = nullptr;
  eng::RenderSystem reference_;
};

TEST_F(RenderCache, PanningOverCachedPicturesLooksLikeDrawingEverything) {
  Load(CombScene());
  eng::Object* cam = world_.FindObject("Cam");
  eng::Object* mover = world_.FindObject("Mover");
  for (int f = 0; f < 40; ++f) {
    // The camera drifts by fractions of a pixel; the mover crosses the comb.
    cam->SetPosition({0.013f * f, -0.007f * f, -10});
    mover->SetPosition({-4.f + 0.21f * f, 0.37f, 0});
    Diff d = Frame();
    if (f >= 5) ExpectLooksSame(d, "frame " + std::to_string(f));
  }
  const eng::RenderCacheStats& s = system_->cacheStats();
  EXPECT_GE(s.layers, 1);
  EXPECT_GE(s.cached, 80);
  // Drawn once (the mover splits the comb from the shapes above it) and then only copied.
  EXPECT_LE(s.layerRenders, 3);
  EXPECT_EQ(s.orderBuilds, 1);
}

TEST_F(RenderCache, EveryKindOfChangeShowsInTheSameFrame) {
  Load(CombScene());
  for (int f = 0; f < 8; ++f) Frame();
  ASSERT_GE(system_->cacheStats().layers, 1);
  // Each step changes one cached renderer (or the view) and is checked in the frame it happens.
  struct Step {
    const char* what;
    void (*change)(RenderCache&);
  };
  const Step steps[] = {
      {"colour of a cached hexagon", [](RenderCache& t) { t.Sprite("h44")->color = {0.1f, 0.9f, 0.2f, 1}; }},
      {"size of a cached hexagon", [](RenderCache& t) { t.Sprite("h13")->size = {2.6f, 2.6f}; }},
      {"cached hexagon moved", [](RenderCache& t) { t.world_.FindObject("h27")->SetPosition({0.4f, 0.2f}); }},
      {"renderer disabled", [](RenderCache& t) { t.Sprite("h52")->SetEnabled(false); }},
      {"object deactivated", [](RenderCache& t) { t.world_.FindObject("Panel")->SetActive(false); }},
      {"renderer enabled again", [](RenderCache& t) { t.Sprite("h52")->SetEnabled(true); }},
      {"order changed", [](RenderCache& t) { t.Sprite("Mover")->sortingOrder = 5; }},
      {"zoom changed", [](RenderCache& t) { t.world_.FindObject("Cam")->GetBehaviour<eng::Camera>()->orthographicSize = 3.7f; }},
      {"camera jumped", [](RenderCache& t) { t.world_.FindObject("Cam")->SetPosition({6.5f, 1.5f, -10}); }},
      {"background colour", [](RenderCache& t) {
         t.world_.FindObject("Cam")->GetBehaviour<eng::Camera>()->backgroundColor = {0.8f, 0.2f, 0.5f, 1};
       }},
      {"object destroyed", [](RenderCache& t) { t.world_.Destroy(t.world_.FindObject("h31")); }},
  };
  for (const Step& s : steps) {
    s.change(*this);
    ExpectLooksSame(Frame(), s.what);
    // Quiet frames after the change: the caches settle on the new picture.
    for (int f = 0; f < 6; ++f) ExpectLooksSame(Frame(), std::string(s.what) + ", later");
  }
}

TEST_F(RenderCache, TheChangedPixelsAreThere) {
  // A tolerance alone could hide one small stale shape: look at it directly too.
  Load(CombScene());
  for (int f = 0; f < 8; ++f) Frame();
  ASSERT_GE(system_->cacheStats().layers, 1);
  Sprite("h44")->color = {0.1f, 0.9f, 0.2f, 1};
  Sprite("h44")->gradient = false;
  Frame();
  eng::Camera* cam = world_.FindObject("Cam")->GetBehaviour<eng::Camera>();
  eng::Vec2 at = cam->WorldToScreenPoint(world_.FindObject("h44")->position());
  Rgba c = cached_.At(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_TRUE(Near(c, {26, 230, 51, 255}, 4)) << c.r << "," << c.g << "," << c.b;
}

TEST_F(RenderCache, OffScreenRenderersAreSkippedAndComeBackWhenTheyMoveIn) {
  Load(CombScene() + R"(,{"name": "Far", "position": [300, 0], "behaviours": [{"type": "SpriteRenderer",
      "size": [1, 1], "color": "#ff00ff", "sortingOrder": 9}]})");
  for (int f = 0; f < 30; ++f) Frame();
  EXPECT_GE(system_->cacheStats().culled, 1);
  world_.FindObject("Far")->SetPosition({1.1f, 0.6f});
  ExpectLooksSame(Frame(), "far sprite moved into view");
  eng::Vec2 at = world_.FindObject("Cam")->GetBehaviour<eng::Camera>()->WorldToScreenPoint({1.1f, 0.6f, 0});
  Rgba c = cached_.At(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_TRUE(Near(c, {255, 0, 255, 255})) << at.x << "," << at.y << ": " << c.r << "," << c.g << "," << c.b;
}

// Copies of every sprite far below the level (culled in every frame) must not change what gets a picture
// and what is drawn one by one: a few shapes in view are not worth a picture because of far-away ones.
TEST_F(RenderCache, FarAwayRenderersChangeNeitherPicturesNorDraws) {
  struct Seen {
    int layers, direct, cached;
    long long layerRenders;
  };
  auto run = [&](int farCopies) {
    Load(CombScene());
    std::vector<eng::Object*> originals;
    for (eng::Object* o : world_.AllObjects())
      if (o->GetBehaviour<eng::SpriteRenderer>()) originals.push_back(o);
    for (int k = 1; k <= farCopies; ++k)
      for (eng::Object* o : originals) {
        const eng::SpriteRenderer* s = o->GetBehaviour<eng::SpriteRenderer>();
        eng::Object* c = world_.CreateObject(o->name + "_far");
        c->SetPosition(o->position() + eng::Vec3{0, -400.f * k, 0});
        auto* d = c->AddBehaviour<eng::SpriteRenderer>();
        d->shape = s->shape;
        d->size = s->size;
        d->color = s->color;
        d->sortingOrder = s->sortingOrder;
      }
    long long rendersBefore = 0;
    for (int f = 0; f < 12; ++f) {
      if (f == 5) rendersBefore = system_->cacheStats().layerRenders;  // settled: pictures made
      world_.FindObject("Cam")->SetPosition({0.02f * f, 0, -10});
      // The mover splits the comb's run from the few shapes above it.
      world_.FindObject("Mover")->SetPosition({-4.f + 0.21f * f, 0.37f, 0});
      Diff d = Frame();
      if (f >= 5) ExpectLooksSame(d, std::to_string(farCopies) + " far copies, frame " + std::to_string(f));
    }
    const eng::RenderCacheStats& s = system_->cacheStats();
    return Seen{s.layers, s.direct, s.cached, s.layerRenders - rendersBefore};
  };
  const Seen alone = run(0), withFar = run(9);
  EXPECT_EQ(withFar.layers, alone.layers);
  EXPECT_EQ(withFar.direct, alone.direct);
  EXPECT_EQ(withFar.layerRenders, alone.layerRenders);  // while panning, once settled
  EXPECT_GE(withFar.cached, alone.cached);  // the far ones count as members of the comb's picture
}

// A mover that passes back and forth through a run of the draw order (a walking hero) splits it and
// joins it again every few seconds: each arrangement's pictures are kept for the next pass, not drawn anew.
TEST_F(RenderCache, PicturesOfARunThatSplitsAndJoinsAgainAreKeptForTheNextPass) {
  Load(CombScene());
  for (int i = 0; i < 80; ++i) Sprite("h" + std::to_string(i))->sortingOrder = i < 40 ? -6 : -4;
  eng::SpriteRenderer* mover = Sprite("Mover");
  eng::Object* moverObject = world_.FindObject("Mover");
  constexpr int kPass = 200;  // frames in each arrangement: longer than a moment, shorter than a walk away
  long long rendersAfterFirstPasses = -1;
  for (int f = 0; f < 5 * kPass; ++f) {
    // Between the comb's halves, then above everything, and back; it keeps moving so it is never still.
    mover->sortingOrder = (f / kPass) % 2 == 0 ? -5 : 10;
    moverObject->SetPosition({-4.f + 0.001f * static_cast<float>(f % 2), 0.37f, 0});
    Diff d = Frame();
    if (f % kPass >= 5 && f % 50 == 0) ExpectLooksSame(d, "frame " + std::to_string(f));
    if (f == 2 * kPass + 5) rendersAfterFirstPasses = system_->cacheStats().layerRenders;
  }
  ASSERT_GE(rendersAfterFirstPasses, 2);
  EXPECT_GE(system_->cacheStats().layers, 1);
  EXPECT_EQ(system_->cacheStats().layerRenders, rendersAfterFirstPasses);
}

TEST_F(RenderCache, TheOrderIsKeptWhileNothingChanges) {
  Load(CombScene());
  for (int f = 0; f < 20; ++f) {
    world_.FindObject("Mover")->SetPosition({-4.f + 0.2f * f, 0.3f, 0});
    Frame();
  }
  long long builds = system_->cacheStats().orderBuilds;
  EXPECT_EQ(builds, 1);
  Sprite("Ball")->sortingOrder = -9;  // now under the comb: hidden
  ExpectLooksSame(Frame(), "ball sent behind");
  EXPECT_EQ(system_->cacheStats().orderBuilds, builds + 1);
}

// The shipped background of the beginning level, panned like the camera follows the hero.
TEST_F(RenderCache, ShippedBackgroundLooksTheSame) {
  world_.LoadSceneFromText("Cam", R"({"objects": [{"name": "Cam", "position": [8, 0.5, -10],
      "behaviours": [{"type": "Camera", "orthographicSize": 5}]}]})", eng::LoadSceneMode::Single);
  ASSERT_NE(world_.LoadScene("lvl_beehiveBeginningLvl_background", eng::LoadSceneMode::Additive), nullptr);
  eng::Object* cam = world_.FindObject("Cam");
  for (int f = 0; f < 40; ++f) {
    cam->SetPosition({8 + 0.031f * f, 0.5f, -10});
    Diff d = Frame();
    if (f >= 5) ExpectLooksSame(d, "frame " + std::to_string(f));
  }
  EXPECT_GE(system_->cacheStats().cached, 400);
}

}  // namespace
