#pragma once
// Text for the SDL renderer: the embedded faces opened per pixel size, the
// face each text is set in, its paragraphs broken into the lines its box
// shows, and the textures of rendered lines kept in a bounded
// least-recently-used cache. Lines are rendered white so one texture serves
// every colour and opacity through the renderer's colour modulation.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace velmora::rt {

// A face the game carries beside DejaVu, for a language DejaVu does not
// write (Japanese, Chinese, Korean), cut to the characters of its catalog.
// The program carries the bytes; a browser page carries files beside it
// instead, fetched once its language is chosen.
struct ShippedFace {
  const char* language;  // as the catalog's file names it: "ja", "zh_CN"
  const unsigned char* regular;
  std::size_t regularSize;
  const unsigned char* bold;
  std::size_t boldSize;
  const char* regularFile = nullptr;  // the page's file ("NotoSansCJKJP-Regular.otf"), where no bytes are carried
  const char* boldFile = nullptr;
};
// The faces this build carries (made by the build from data/lang).
const std::vector<ShippedFace>& shippedFaces();

// The bytes of a face file the page fetched, by its name; null until it
// has arrived. They are kept for the process's life.
const std::vector<unsigned char>* fetchedFace(const std::string& file);
// Keeps a fetched face file and has every text drawn again.
void faceFetched(const std::string& file, std::vector<unsigned char> bytes);
// Starts fetching a face file (the browser build's, browser_fonts.cpp).
void fetchFace(const std::string& file);

// Makes rt::textWidth measure as the renderer sets text: these faces, the
// face each text is set in, at the size rounded to whole pixels. Once is
// enough for the process; again does no harm.
void installTextMeasure();

class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line or on failure
    int width = 0;                   // pixels
    int height = 0;
  };
  // Face 0 is DejaVu; face i > 0 is shippedFaces()[i - 1].
  static constexpr int kLatin = 0;

  // With a null renderer the cache measures and breaks text but renders
  // no lines.
  explicit TextCache(SDL_Renderer* renderer, std::size_t maxLines = 256);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The face the language in use is written in.
  int languageFace() const;
  // The face `text` is set in: the language's, unless the text has
  // characters that face lacks and another face has them all (a language's
  // name in its own script, on the language choice).
  int face(const std::string& text);

  // One line of text at a font size in pixels. The texture stays valid
  // until `maxLines` other lines have been asked for.
  Line line(const std::string& text, int pixelSize, bool bold, int face = kLatin);
  // Distance between baselines of consecutive lines, in pixels.
  int lineSkip(int pixelSize, bool bold, int face = kLatin);
  // The width a line of text renders to, in pixels.
  int width(std::string_view text, int pixelSize, bool bold, int face = kLatin);
  // The lines one paragraph (a text without "\n") shows in a box `maxWidth`
  // pixels wide (not broken when it is 0), as rt::breakLines breaks it with
  // this face's widths. Valid until the next call.
  const std::vector<std::string>& paragraph(std::string_view text, int pixelSize, bool bold, int face,
                                            double maxWidth);
  // How many lines `text` ("\n" and all) shows in a box `maxWidth` pixels
  // wide, broken as `paragraph` breaks it.
  std::size_t lineCount(std::string_view text, int pixelSize, bool bold, int face, double maxWidth);
  // The largest size from `pixelSize` down to `smallest` at which `text`
  // fits a box of `maxWidth` x `maxHeight` pixels: no part that no break
  // may split is wider than the box, its lines together are no taller.
  // `smallest` when none fits.
  int fittingSize(std::string_view text, int pixelSize, int smallest, bool bold, int face, double maxWidth,
                  double maxHeight);
  std::size_t cachedLines() const { return lines_.size(); }

 private:
  // Null while the face's file has not arrived; `fetch`: start fetching it.
  TTF_Font* font(int face, int pixelSize, bool bold, bool fetch = true);
  bool provides(int face, const std::string& text, bool fetch);

  using Key = std::tuple<std::string, int, bool, int>;  // text, size, bold, face
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Line line;
    std::list<Key>::iterator order;
  };
  // A paragraph's lines by its text, size, bold, face and width in 1/64 px.
  using LayoutKey = std::tuple<std::string, int, bool, int, long long>;

  SDL_Renderer* renderer_;
  std::size_t maxLines_;
  bool ttfReady_ = false;
  std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;  // face, size, bold
  std::unordered_map<Key, Entry, KeyHash> lines_;
  std::list<Key> recent_;  // most recently used first
  std::map<LayoutKey, std::vector<std::string>> layouts_;
  // A fitting size by the text, size, smallest size, bold, face and box in 1/64 px.
  std::map<std::tuple<std::string, int, int, bool, int, long long, long long>, int> fits_;
  // How texts looked when the two above were made: a face that arrives
  // since (a page's) measures what measured nothing before.
  std::uint64_t measuredLook_ = 0;
  void forgetStaleMeasures();
  // A text's face, by its text, the language's face and how texts look.
  std::map<std::tuple<std::string, int, std::uint64_t>, int> faces_;
};

}  // namespace velmora::rt
