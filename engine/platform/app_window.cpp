// The windowed loop: real input, pacing to the wall clock with the same fixed frames as headless runs.
#include <SDL.h>

#include <chrono>

#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/platform/display.h"
#include "engine/platform/engine_systems.h"
#include "engine/platform/sdl_gyroscope.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/camera.h"

namespace eng {
namespace {
// A slow machine runs at most this many frames per picture; beyond that the game slows down
// instead of spiralling.
constexpr int kMaxCatchUpFrames = 4;

// The same clock as the headless pacing in app.cpp.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void App::ResetPacing() { wallStart_ = Now() - clock_; }

void App::WindowFrame() {
  WindowSignals sig;
  SDL_Event e;
  const Display& d = *display_;
  auto toGame = [&d](float x, float y, bool normalized) {
    return normalized ? d.NormalizedToGamePixels(x, y) : d.WindowToGamePixels(x, y);
  };
  while (SDL_PollEvent(&e)) translator_->Feed(&e, toGame, input(), sig);
  PollGyroscope();

  if (sig.quit) {
    running_ = false;
    return;
  }
  if (sig.toggleDebugDraw) systems_->SetDebugDraw(!systems_->debugDraw());
  if (sig.minimised && !minimised_) {
    minimised_ = true;
    systems_->SetAudioPaused(true);
  }
  if (sig.restored && minimised_ && !(SDL_GetWindowFlags(display_->window()) & SDL_WINDOW_MINIMIZED)) {
    minimised_ = false;
    systems_->SetAudioPaused(false);
    ResetPacing();  // the time spent minimised is not game time
  }
  if (sig.layoutChanged && display_->UpdateLayout()) {
    Camera::SetScreenSize(display_->gameWidth(), display_->gameHeight());
    systems_->SetRenderTarget(display_->renderer(), display_->gameWidth(), display_->gameHeight());
  }
  if (minimised_) {
    SDL_WaitEventTimeout(nullptr, 100);
    return;
  }

  // Frames run on the same fixed step as headless runs, so a recording replays the same world.
  // Only the last frame of a catch-up is shown, so the ones before it are not drawn.
  int ran = 0;
  while (running_ && ran < kMaxCatchUpFrames && clock_ <= Now() - wallStart_) {
    bool shown = ran + 1 == kMaxCatchUpFrames || clock_ + options_.frameStep > Now() - wallStart_;
    systems_->SetDrawInLoop(shown);
    RunOneFixedFrame();
    if (!shown) drawnThisFrame_ = false;
    ++ran;
    if (world_->quitRequested() || StopConditionReached()) running_ = false;
  }
  systems_->SetDrawInLoop(true);
  if (ran == kMaxCatchUpFrames) ResetPacing();
  if (ran > 0) {
    if (!drawnThisFrame_) RenderFrame();
    display_->Present();
  } else {
    double wait = wallStart_ + clock_ - Now();
    if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
}

}  // namespace eng
