// The hero's four refusal bubbles, rendered from the real Hero template into an offscreen software
// renderer: each reason's picture fills its bubble and has the feature that tells it at a glance (a
// puzzle piece's knob, the bars of the bee's cage, an arrow's head and shaft, two separate footprints).
// Writes the contact sheet (docs/thought-bubbles.png when BEEHIVE_WRITE_DOCS is set, else into the
// test's temporary folder).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "engine/render/render_system.h"
#include "game/hero/hero_thoughts_controller.h"

namespace {

constexpr int kW = 1200, kH = 420;
constexpr float kHalfHeight = 1.75f;           // world units: 120 px per unit
constexpr float kPx = kH / (2 * kHalfHeight);  // pixels per world unit
const char* const kReasons[] = {"needToSolvePuzzle", "beeCaged", "heroShouldJump", "walkOnly"};
constexpr int kCellW = kW / 4;
constexpr eng::Vec2 kHero{-0.7f, -2.1f};  // the bubble comes out at about (0.35, 0.45)

// The picture area of one bubble: ink is what differs from the bubble's paper.
struct Cell {
  int x0, y0, w, h;
  std::vector<uint32_t> px;  // RGBA32 as read
  static int R(uint32_t c) { return c & 0xff; }
  static int G(uint32_t c) { return (c >> 8) & 0xff; }
  static int B(uint32_t c) { return (c >> 16) & 0xff; }
  uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
  static int Distance(uint32_t a, int r, int g, int b) { return std::abs(R(a) - r) + std::abs(G(a) - g) + std::abs(B(a) - b); }
  bool Ink(int x, int y) const { return Distance(At(x, y), 0xff, 0xf6, 0xe0) > 90; }
  int RowWidth(int y) const {  // from the first to the last ink pixel of the row
    int a = -1, b = -1;
    for (int x = 0; x < w; ++x)
      if (Ink(x, y)) {
        if (a < 0) a = x;
        b = x;
      }
    return a < 0 ? 0 : b - a + 1;
  }
  void InkBox(int& top, int& bottom, int& left, int& right) const {
    top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (Ink(x, y)) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
  }
  // Separate blobs of ink of at least `least` pixels.
  int Blobs(int least) const {
    std::vector<int> seen(px.size(), 0);
    int blobs = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!Ink(x, y) || seen[static_cast<std::size_t>(y * w + x)]) continue;
        int size = 0;
        std::vector<std::pair<int, int>> stack{{x, y}};
        seen[static_cast<std::size_t>(y * w + x)] = 1;
        while (!stack.empty()) {
          auto [cx, cy] = stack.back();
          stack.pop_back();
          ++size;
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            auto& s = seen[static_cast<std::size_t>(ny * w + nx)];
            if (s || !Ink(nx, ny)) continue;
            s = 1;
            stack.push_back({nx, ny});
          }
        }
        blobs += size >= least;
      }
    return blobs;
  }
};

TEST(ThoughtBubbles, EachReasonHasAPictureThatTellsItAtAGlance) {
  auto content = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  ASSERT_TRUE(content->Load(BEEHIVE_CONTENT_DIR, errors));
  eng::World world(content);
  ASSERT_NE(world.LoadSceneFromText("Sheet", R"({"objects": [{"name": "Camera", "position": [0, 0, -10],
      "behaviours": [{"type": "Camera", "orthographicSize": )" + std::to_string(kHalfHeight) +
                                                 R"(, "backgroundColor": "#f3dca4"}]}]})",
                                     eng::LoadSceneMode::Single),
            nullptr);
  eng::Physics2D::SetGravity({0, 0});  // the hero stands in the air for its picture
  eng::Object* hero = world.Instantiate("Hero", {kHero.x, kHero.y, 0});
  ASSERT_NE(hero, nullptr);
  world.StepFrames(2, 1.f / 60);
  auto* thoughts = hero->GetBehaviourInChildren<beehive::HeroThoughtsController>();
  ASSERT_NE(thoughts, nullptr);

  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kCellW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(sheet && surface) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    eng::RenderSystem rs;
    rs.SetTarget(renderer, kCellW, kH);
    std::vector<Cell> cells;
    for (int i = 0; i < 4; ++i) {
      eng::Object* bubble = hero->Find(std::string("ThoughtBubble/") + kReasons[i]);
      ASSERT_NE(bubble, nullptr) << kReasons[i];
      for (const char* other : kReasons) hero->Find(std::string("ThoughtBubble/") + other)->SetActive(false);
      thoughts->ActivateThought(bubble);
      world.StepSeconds(0.4f, 1.f / 60);  // popped up, not fading yet
      ASSERT_TRUE(bubble->activeInHierarchy()) << kReasons[i];
      rs.DrawFrame(world);
      SDL_RenderPresent(renderer);
      SDL_Rect to{i * kCellW, 0, kCellW, kH};
      SDL_BlitSurface(surface, nullptr, sheet, &to);
      // The bubble's inside, 0.8 x 0.7 units around its centre (clear of its rounded corners).
      const eng::Vec3 at = bubble->position();
      ASSERT_LT(std::abs(at.x) + 0.4f, kCellW / kPx / 2) << kReasons[i] << " bubble at x " << at.x;
      ASSERT_LT(std::abs(at.y) + 0.35f, kHalfHeight) << kReasons[i] << " bubble at y " << at.y;
      Cell c{static_cast<int>(kCellW / 2 + (at.x - 0.4f) * kPx), static_cast<int>(kH / 2 - (at.y + 0.35f) * kPx),
             static_cast<int>(0.8f * kPx), static_cast<int>(0.7f * kPx), {}};
      const auto* base = static_cast<const uint8_t*>(surface->pixels);
      for (int y = c.y0; y < c.y0 + c.h; ++y)
        for (int x = c.x0; x < c.x0 + c.w; ++x)
          c.px.push_back(*reinterpret_cast<const uint32_t*>(base + y * surface->pitch + x * 4));
      cells.push_back(std::move(c));
    }
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(kReasons[i]);
      const Cell& c = cells[static_cast<std::size_t>(i)];
      int top, bottom, left, right;
      c.InkBox(top, bottom, left, right);
      // A picture, not a dot: it spans most of the bubble's height.
      EXPECT_GE(bottom - top + 1, static_cast<int>(0.5f * kPx)) << "ink rows " << top << " to " << bottom;
      EXPECT_GE(right - left + 1, static_cast<int>(0.3f * kPx)) << "ink columns " << left << " to " << right;
      for (int j = i + 1; j < 4; ++j) {
        int differ = 0;
        for (std::size_t k = 0; k < c.px.size(); ++k) differ += Cell::Distance(c.px[k], Cell::R(cells[j].px[k]), Cell::G(cells[j].px[k]), Cell::B(cells[j].px[k])) > 90;
        EXPECT_GT(differ, static_cast<int>(c.px.size() / 8)) << "looks like " << kReasons[j];
      }
    }
    // The puzzle piece: a knob on top, much narrower than the piece below it.
    {
      const Cell& c = cells[0];
      int top, bottom, left, right;
      c.InkBox(top, bottom, left, right);
      int widest = 0;
      for (int y = top; y <= bottom; ++y) widest = std::max(widest, c.RowWidth(y));
      EXPECT_GE(widest, static_cast<int>(0.45f * kPx));
      EXPECT_LT(c.RowWidth(top + static_cast<int>(0.06f * kPx)), widest * 2 / 5) << "no knob on top";
    }
    // The caged bee: bee-yellow behind at least four bars crossing the middle row.
    {
      const Cell& c = cells[1];
      int yellow = 0, bars = 0;
      for (uint32_t p : c.px) yellow += Cell::Distance(p, 0xf5, 0xc5, 0x18) < 60;
      bool inBar = false;
      for (int x = 0; x < c.w; ++x) {
        const bool bar = Cell::Distance(c.At(x, c.h / 2), 0x6b, 0x6f, 0x78) < 40;
        bars += bar && !inBar;
        inBar = bar;
      }
      EXPECT_GT(yellow, 300) << "no bee";
      EXPECT_GE(bars, 4) << "no cage";
    }
    // The arrow up: a head that is widest in the upper half, a narrow shaft below it.
    {
      const Cell& c = cells[2];
      int top, bottom, left, right;
      c.InkBox(top, bottom, left, right);
      int widest = 0, widestRow = top;
      for (int y = top; y <= bottom; ++y)
        if (c.RowWidth(y) > widest) widest = c.RowWidth(y), widestRow = y;
      EXPECT_LT(widestRow, (top + bottom) / 2) << "the head is not on top";
      EXPECT_LT(c.RowWidth(top + (bottom - top) * 3 / 4), widest * 3 / 5) << "no shaft";
      EXPECT_LT(c.RowWidth(top + 2), widest / 4) << "no point";
    }
    // Footprints: two separate prints (each with its toes apart from the sole).
    EXPECT_GE(cells[3].Blobs(static_cast<int>(0.01f * kPx * kPx)), 2) << "walkOnly: not two footprints";

    const char* toDocs = std::getenv("BEEHIVE_WRITE_DOCS");
    std::string path = toDocs && *toDocs ? std::string(BEEHIVE_CONTENT_DIR) + "/../docs/thought-bubbles.png"
                                         : ::testing::TempDir() + "thought-bubbles.png";
    EXPECT_EQ(IMG_SavePNG(sheet, path.c_str()), 0) << path << ": " << IMG_GetError();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_FreeSurface(sheet);
}

}  // namespace
