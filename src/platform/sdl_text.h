#pragma once
// Text for the SDL renderer: the embedded fonts opened per pixel size, and
// the textures of rendered lines kept in a bounded least-recently-used
// cache. Lines are rendered white so one texture serves every colour and
// opacity through the renderer's colour modulation.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace velmora::rt {

class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line or on failure
    int width = 0;                   // pixels
    int height = 0;
  };

  explicit TextCache(SDL_Renderer* renderer, std::size_t maxLines = 256);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // One line of text at a font size in pixels. The texture stays valid
  // until `maxLines` other lines have been asked for.
  Line line(const std::string& text, int pixelSize, bool bold);
  // Distance between baselines of consecutive lines, in pixels.
  int lineSkip(int pixelSize, bool bold);
  std::size_t cachedLines() const { return lines_.size(); }

 private:
  TTF_Font* font(int pixelSize, bool bold);

  using Key = std::tuple<std::string, int, bool>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Line line;
    std::list<Key>::iterator order;
  };

  SDL_Renderer* renderer_;
  std::size_t maxLines_;
  bool ttfReady_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<Key, Entry, KeyHash> lines_;
  std::list<Key> recent_;  // most recently used first
};

}  // namespace velmora::rt
