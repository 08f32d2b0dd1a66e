// What a tap leaves on screen in the real first level: a marker that shows at the press, clearly, before
// the walk starts when the tap window closes; and effect copies that remove themselves once played.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "support/game_harness.h"

namespace {

int EffectCopies(eng::World& world) {
  static const std::set<std::string> kEffects = {"CursorClickedVFX", "CursorJumpedVFX", "TapMarker"};
  int n = 0;
  for (eng::Object* o : world.AllObjects()) n += !o->parent() && kEffects.count(o->name) > 0;
  return n;
}

TEST(TapFeedback, EffectCopiesRemoveThemselvesOncePlayed) {
  beehive_test::DataFolder data;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu()) << "a new game opens on the menu";
  ASSERT_TRUE(game.WaitPlayable());
  const float x0 = game.Hero()->position().x;
  int most = 0;
  // Thirty single taps, alternately ahead of and behind the hero: each one starts a walk.
  for (int i = 0; i < 30; ++i) {
    game.Tap({x0 + (i % 2 ? -1.5f : 1.5f), -2.3f});
    for (int f = 0; f < 22; ++f) {
      game.app().StepFrame();
      most = std::max(most, EffectCopies(game.world()));
    }
  }
  EXPECT_GE(most, 1) << "the taps spawned no effect";
  EXPECT_LE(most, 4) << "copies pile up while tapping";
  game.Seconds(1.5f);
  EXPECT_EQ(EffectCopies(game.world()), 0) << "copies are left behind";
}

// The frame as the player sees it, read back from the game's own screenshot.
struct Frame {
  SDL_Surface* s = nullptr;
  explicit Frame(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded) s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (loaded) SDL_FreeSurface(loaded);
  }
  ~Frame() {
    if (s) SDL_FreeSurface(s);
  }
  const uint8_t* At(int x, int y) const { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4; }
};

TEST(TapFeedback, TheTapMarkerShowsAtThePressBeforeTheWalkStarts) {
  beehive_test::DataFolder data;
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.PlayFromMainMenu()) << "a new game opens on the menu";
  ASSERT_TRUE(game.WaitPlayable());
  game.Seconds(0.5f);
  const eng::Vec2 tap{game.Hero()->position().x + 3.0f, -1.8f};
  const eng::Vec2 at = game.ScreenOf(tap);
  const std::string before = (data.path() / "before.png").string(), after = (data.path() / "after.png").string();
  ASSERT_TRUE(game.app().Screenshot(before));
  game.app().input().TouchDown(0, at);
  game.app().StepFrame();
  game.app().StepFrame();
  ASSERT_TRUE(game.app().Screenshot(after));
  EXPECT_FALSE(log.Contains("Hero should start moving")) << "the walk waits for the tap window";

  Frame a(before), b(after);
  ASSERT_TRUE(a.s && b.s) << IMG_GetError();
  // Pixels within 40 px of the press that changed strongly.
  int changed = 0, near = 0;
  for (int y = static_cast<int>(at.y) - 40; y <= static_cast<int>(at.y) + 40; ++y)
    for (int x = static_cast<int>(at.x) - 40; x <= static_cast<int>(at.x) + 40; ++x) {
      if (x < 0 || y < 0 || x >= a.s->w || y >= a.s->h) continue;
      if ((x - at.x) * (x - at.x) + (y - at.y) * (y - at.y) > 40 * 40) continue;
      ++near;
      const uint8_t *p = a.At(x, y), *q = b.At(x, y);
      const int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
      changed += d > 90;
    }
  EXPECT_GE(changed, 400) << "of " << near << " pixels around the press";

  game.app().input().TouchUp(0, at);
  game.Seconds(0.4f);
  EXPECT_TRUE(log.Contains("Hero should start moving")) << "the walk starts when the window closes";
}

}  // namespace
