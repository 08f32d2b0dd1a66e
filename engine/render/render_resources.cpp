/*
 * Loads images, fonts and rendered text on demand and owns the SDL handles behind them. GetText
 * gets its font through Font, and both it and GetTexture return pointers into map entries, which
 * stay put while other entries are added. Clear ends all of them, and EndFrame may end those of
 * text. Textures belong to one renderer, so they must be released before that renderer is
 * destroyed.
 */
#include "engine/render/render_resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/log/log.h"

namespace eng {

const char* RenderResources::kDefaultFont = "fonts/DejaVuSans.ttf";
const char* RenderResources::kDefaultBoldFont = "fonts/DejaVuSans-Bold.ttf";

namespace {
// Below this many entries no text is dropped, however old it is.
constexpr std::size_t kTextCacheLimit = 512;
constexpr long long kTextKeepFrames = 120;
}  // namespace

RenderResources::~RenderResources() { Clear(); }

void RenderResources::SetRenderer(SDL_Renderer* r) {
  if (r == renderer_) return;
  // Must come before the switch, while the textures' own renderer is still the current one.
  Clear();
  renderer_ = r;
  shapes_.SetTarget(r);
}

std::string RenderResources::Resolve(const std::string& path) const {
  if (path.empty() || path[0] == '/' || contentDir_.empty()) return path;
  return contentDir_ + "/" + path;
}

void RenderResources::Clear() {
  shapes_.Clear();
  for (auto& [k, t] : textures_)
    if (t.handle) SDL_DestroyTexture(t.handle);
  for (auto& [k, t] : texts_)
    if (t.texture.handle) SDL_DestroyTexture(t.texture.handle);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
  textures_.clear();
  texts_.clear();
  fonts_.clear();
  // Forgetting failures lets a missing file be tried again, and reported again, after a clear.
  failed_.clear();
}

const Texture* RenderResources::GetTexture(const std::string& path, const std::string& who) {
  if (!renderer_ || path.empty()) return nullptr;
  if (auto it = textures_.find(path); it != textures_.end()) return &it->second;
  if (failed_.count(path)) return nullptr;
  std::string full = Resolve(path);
  SDL_Surface* s = IMG_Load(full.c_str());
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (!t) {
    // SDL_image reports through SDL's error string, so this one message serves both a failed load
    // and a failed upload.
    log::Error(who + ": cannot load image \"" + path + "\" (" + full + "): " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    failed_.insert(path);
    return nullptr;
  }
  Texture tex{t, s->w, s->h};
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &(textures_[path] = tex);
}

// A font is opened at one size, so each path and size pair has its own handle. Failures are stored
// as null, which stops later calls from trying the file again until Clear.
void* RenderResources::Font(const std::string& path, int size) {
  auto key = std::make_pair(path, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (failed_.insert("ttf").second) log::Error(std::string("Text: font library failed to start: ") + TTF_GetError());
    return fonts_[key] = nullptr;
  }
  std::string full = Resolve(path);
  TTF_Font* f = TTF_OpenFont(full.c_str(), size);
  // The prefix keeps font failures apart from image failures of the same path, and one report
  // covers all sizes.
  if (!f && failed_.insert("font:" + path).second)
    log::Error("Text: cannot open font \"" + path + "\" (" + full + "): " + TTF_GetError());
  return fonts_[key] = f;
}

const TextImage* RenderResources::GetText(const std::string& fontIn, bool bold, int pixelSize,
                                          const std::string& text) {
  if (!renderer_ || text.empty()) return nullptr;
  // The bold flag only picks between the defaults; with an explicit font it has no effect. The
  // chosen name goes into the key, so regular and bold defaults stay separate.
  std::string font = fontIn.empty() ? (bold ? kDefaultBoldFont : kDefaultFont) : fontIn;
  auto key = std::make_tuple(font, pixelSize, text);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  auto* f = static_cast<TTF_Font*>(Font(font, pixelSize));
  if (!f) return nullptr;
  // A wrap width of 0 breaks lines only at newlines in the text.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  TextImage img{{t, s->w, s->h}, TTF_FontLineSkip(f), frame_};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &(texts_[key] = img);
}

void RenderResources::EndFrame() {
  ++frame_;
  shapes_.EndFrame();
  if (texts_.size() < kTextCacheLimit) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Text last used in frame 100 survives frame 220 and goes in frame 221. The cache can exceed
    // its limit while its entries are in recent use.
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      if (it->second.texture.handle) SDL_DestroyTexture(it->second.texture.handle);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
