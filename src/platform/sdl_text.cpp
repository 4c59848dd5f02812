#include "sdl_text.h"

#include <algorithm>
#include <functional>

extern const unsigned char velmora_font_regular[];
extern const std::size_t velmora_font_regular_size;
extern const unsigned char velmora_font_bold[];
extern const std::size_t velmora_font_bold_size;

namespace velmora::rt {

namespace {
// Sizes seen while text is being scaled can be many; a handful of open
// fonts covers the sizes in use at any one time.
constexpr std::size_t kMaxFonts = 12;
}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(std::get<0>(k));
  return h ^ (std::hash<int>{}(std::get<1>(k) * 2 + (std::get<2>(k) ? 1 : 0)) + 0x9e3779b97f4a7c15ULL + (h << 6));
}

TextCache::TextCache(SDL_Renderer* renderer, std::size_t maxLines)
    : renderer_(renderer), maxLines_(std::max<std::size_t>(1, maxLines)) {
  // TTF_Init counts its callers, so every cache may init and quit.
  ttfReady_ = TTF_Init() == 0;
}

TextCache::~TextCache() {
  for (auto& [key, entry] : lines_)
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (fonts_.size() >= kMaxFonts) {
    // Drop the size furthest from the one asked for; lines already
    // rendered keep their textures.
    auto far = std::max_element(fonts_.begin(), fonts_.end(), [&](const auto& a, const auto& b) {
      return std::abs(a.first.first - pixelSize) < std::abs(b.first.first - pixelSize);
    });
    TTF_CloseFont(far->second);
    fonts_.erase(far);
  }
  const unsigned char* data = bold ? velmora_font_bold : velmora_font_regular;
  std::size_t size = bold ? velmora_font_bold_size : velmora_font_regular_size;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
  if (f) fonts_[key] = f;
  return f;
}

int TextCache::lineSkip(int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

TextCache::Line TextCache::line(const std::string& text, int pixelSize, bool bold) {
  if (text.empty()) return Line{};
  Key key{text, pixelSize, bold};
  if (auto it = lines_.find(key); it != lines_.end()) {
    recent_.splice(recent_.begin(), recent_, it->second.order);
    return it->second.line;
  }
  Line made;
  if (TTF_Font* f = font(pixelSize, bold)) {
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      made.texture = SDL_CreateTextureFromSurface(renderer_, s);
      made.width = s->w;
      made.height = s->h;
      SDL_FreeSurface(s);
      if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // Failures are remembered too, so a line that cannot render is not
  // retried every frame.
  while (lines_.size() >= maxLines_) {
    auto last = lines_.find(recent_.back());
    if (last->second.line.texture) SDL_DestroyTexture(last->second.line.texture);
    lines_.erase(last);
    recent_.pop_back();
  }
  recent_.push_front(key);
  lines_.emplace(std::move(key), Entry{made, recent_.begin()});
  return made;
}

}  // namespace velmora::rt
