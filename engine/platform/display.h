#pragma once
// Where frames go: an SDL window with a letterboxed game area, or an offscreen surface (headless).
#include <memory>
#include <string>

#include "engine/platform/letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Display {
 public:
  // No display needed: SDL's software renderer drawing into a w x h surface.
  static std::unique_ptr<Display> CreateHeadless(int w, int h, std::string& error);
  // A resizable, high-DPI aware window of w x h units.
  static std::unique_ptr<Display> CreateWindow(int w, int h, std::string& error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool headless() const { return window_ == nullptr; }
  // What SDL picked for a window: the video driver ("x11", "wayland", "offscreen", ...) and renderer
  // ("opengl", "software", ...), and whether that renderer runs on the GPU.
  std::string videoDriver() const;
  std::string rendererName() const;
  bool gpu() const;
  // A window that nobody can see (SDL fell back to an offscreen or dummy video driver).
  bool invisible() const;
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  // Size in pixels of the game picture (what the render system draws and the camera sees).
  int gameWidth() const { return area_.w; }
  int gameHeight() const { return area_.h; }
  const GameArea& area() const { return area_; }

  // Re-reads the output size after a resize or a move to another screen; true when the game size changed.
  bool UpdateLayout();
  // Makes the game picture the render target; the render system draws into it.
  void BeginDraw();
  // Shows the game picture in the window between the bars (no-op headless).
  void Present();
  // PNG of the game picture as last drawn.
  bool SavePng(const std::string& path, std::string& error);
  // Window units to game-area pixels.
  Vec2 WindowToGamePixels(float wx, float wy) const;
  // Touch positions (0..1 across the window) to game-area pixels.
  Vec2 NormalizedToGamePixels(float nx, float ny) const;

 private:
  Display() = default;
  bool EnsureGameTexture(std::string& error);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;   // headless frame
  SDL_Texture* texture_ = nullptr;   // windowed game picture
  GameArea area_;
  int textureW_ = 0, textureH_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  bool ownsVideo_ = false;
};

}  // namespace eng
