#pragma once
// Images and text rasterised for one SDL renderer, loaded on first use and kept for the run.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/painter.h"
#include "engine/render/shape_cache.h"

struct SDL_Renderer;

namespace eng {

struct TextImage {
  Texture texture;
  int lineHeight = 0;  // pixels of one line at the rasterised size
  long long lastUsed = 0;
};

class RenderResources {
 public:
  RenderResources() = default;
  ~RenderResources();
  RenderResources(const RenderResources&) = delete;
  RenderResources& operator=(const RenderResources&) = delete;

  // Changing the renderer drops everything made for the old one.
  void SetRenderer(SDL_Renderer* r);
  SDL_Renderer* renderer() const { return renderer_; }
  void SetContentDir(const std::string& dir) { contentDir_ = dir; }
  const std::string& contentDir() const { return contentDir_; }
  // Absolute paths are kept; others are under the content folder.
  std::string Resolve(const std::string& path) const;

  // A PNG (or any image SDL_image reads); nullptr, logged once naming the file and `who`, when it fails.
  const Texture* GetTexture(const std::string& path, const std::string& who);
  // White text (tinted when drawn) at a pixel size; an empty font path means the shipped sans font.
  const TextImage* GetText(const std::string& font, bool bold, int pixelSize, const std::string& text);
  // Forgets text images unused for a while; call once a frame.
  void EndFrame();
  void Clear();
  // Rasterised vector shapes for this renderer.
  ShapeCache& shapes() { return shapes_; }

  static const char* kDefaultFont;
  static const char* kDefaultBoldFont;

 private:
  void* Font(const std::string& path, int size);

  SDL_Renderer* renderer_ = nullptr;
  std::string contentDir_;
  std::map<std::string, Texture> textures_;
  std::set<std::string> failed_;
  std::map<std::pair<std::string, int>, void*> fonts_;
  std::map<std::tuple<std::string, int, std::string>, TextImage> texts_;
  long long frame_ = 0;
  ShapeCache shapes_;
};

}  // namespace eng
