/*
 * Measures, breaks and renders text with fonts opened from bytes in memory, keeping the results in
 * bounded caches. A caller gets a face number from face() and passes it on with size and weight;
 * kLatin is the built-in face and i + 1 is entry i of shippedFaces(). Measuring and rendering both
 * go through font(), which opens a font on demand and may close another to make room. paragraph()
 * and fittingSize() drop their stored results when textLook() changes, while line() keeps finished
 * textures, least recently used out first.
 */
#include "sdl_text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "runtime/line_break.h"
#include "runtime/text_measure.h"
#include "runtime/text_look.h"
#include "runtime/words.h"

extern const unsigned char velmora_font_regular[];
extern const std::size_t velmora_font_regular_size;
extern const unsigned char velmora_font_bold[];
extern const std::size_t velmora_font_bold_size;

namespace velmora::rt {

namespace {
// Sizes seen while text is being scaled can be many; a handful of open
// fonts covers the sizes in use at any one time.
constexpr std::size_t kMaxFonts = 12;
// Broken paragraphs and texts' faces kept; past this they are worked out
// again (a screen shows far fewer).
constexpr std::size_t kMaxLayouts = 1024;
// The size a face is opened at to ask which characters it has.
constexpr int kProbeSize = 16;

// Whether the language `code` is the one `shipped` names ("zh-CN" and
// "zh_CN"; "ja-JP" and "ja").
bool sameLanguage(const std::string& code, const char* shipped) {
  const std::string a = Words::normalize(code), b = Words::normalize(shipped);
  // Only the part before the first '-' has to agree. Without a '-', find() gives npos and substr()
  // takes the whole code.
  return a == b || (!a.empty() && a.substr(0, a.find('-')) == b.substr(0, b.find('-')));
}
}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(std::get<0>(k));
  // Weight goes into the lowest bit and the face is mixed in after: size 16 in bold gives 33, and
  // with face 2 it becomes 33 * 31 + 2 = 1025.
  std::size_t v = static_cast<std::size_t>(std::get<1>(k)) * 2 + (std::get<2>(k) ? 1 : 0);
  v = v * 31 + static_cast<std::size_t>(std::get<3>(k));
  return h ^ (std::hash<std::size_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6));
}

// At least one line is kept, because line() makes room before it inserts and with a limit of 0
// would look for the last of no lines. A null renderer is allowed for a cache that only measures.
TextCache::TextCache(SDL_Renderer* renderer, std::size_t maxLines)
    : renderer_(renderer), maxLines_(std::max<std::size_t>(1, maxLines)) {
  // TTF_Init counts its callers, so every cache may init and quit.
  ttfReady_ = TTF_Init() == 0;
}

// Textures belong to the renderer, so it must outlive this cache. Fonts are closed before
// TTF_Quit().
TextCache::~TextCache() {
  for (auto& [key, entry] : lines_)
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

namespace {
// Open fonts read straight from these bytes. Entries are not erased or replaced, and a map does
// not move its elements, so the pointers stay valid.
std::map<std::string, std::vector<unsigned char>>& fetchedFaces() {
  static std::map<std::string, std::vector<unsigned char>> faces;
  return faces;
}
}  // namespace

const std::vector<unsigned char>* fetchedFace(const std::string& file) {
  auto it = fetchedFaces().find(file);
  return it == fetchedFaces().end() ? nullptr : &it->second;
}

void faceFetched(const std::string& file, std::vector<unsigned char> bytes) {
  // The first bytes for a file win; replacing them would pull the data from under fonts already
  // open. They are stored before faceArrived(), so that whatever it sets off can find them.
  if (bytes.empty() || fetchedFace(file)) return;
  fetchedFaces().emplace(file, std::move(bytes));
  faceArrived();
}

#ifndef __EMSCRIPTEN__
// The program carries every face's bytes: there is nothing to fetch.
void fetchFace(const std::string&) {}
#endif

// Null when the font cannot be opened or its bytes are not here yet; that is not stored, so a
// later call tries again. The pointer should not be kept across another font() call, which may
// close that font.
TTF_Font* TextCache::font(int face, int pixelSize, bool bold, bool fetch) {
  if (!ttfReady_) return nullptr;
  const auto& shipped = shippedFaces();
  if (face < 0 || face > static_cast<int>(shipped.size())) face = kLatin;
  auto key = std::make_tuple(face, pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (fonts_.size() >= kMaxFonts) {
    // Drop the size furthest from the one asked for (another face's first);
    // lines already rendered keep their textures.
    auto distance = [&](const auto& f) {
      // When face 1 is wanted at 20, face 1 at 48 is 28 away, while face 2 at 20 is 1024 away and
      // goes first.
      return (std::get<0>(f.first) != face ? 1024 : 0) + std::abs(std::get<1>(f.first) - pixelSize);
    };
    auto far = std::max_element(fonts_.begin(), fonts_.end(),
                                [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    TTF_CloseFont(far->second);
    fonts_.erase(far);
  }
  const unsigned char* data = bold ? velmora_font_bold : velmora_font_regular;
  std::size_t size = bold ? velmora_font_bold_size : velmora_font_regular_size;
  if (face != kLatin) {
    const ShippedFace& s = shipped[static_cast<std::size_t>(face - 1)];
    data = bold ? s.bold : s.regular;
    size = bold ? s.boldSize : s.regularSize;
    if (const char* file = bold ? s.boldFile : s.regularFile; !data && file) {
      const std::vector<unsigned char>* got = fetchedFace(file);
      if (!got) {
        // Shared by all caches, so a file is requested once however many texts wait for it.
        static std::set<std::string> asked;
        if (fetch && asked.insert(file).second) fetchFace(file);
        return nullptr;
      }
      data = got->data(), size = got->size();
    }
  }
  if (!data || size == 0) return nullptr;
  // The bytes are not copied and must outlive the font. The 1 passed below makes SDL_ttf close
  // `rw`, also when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
  if (f) fonts_[key] = f;
  return f;
}

int TextCache::languageFace() const {
  const std::string& language = words().language();
  const auto& shipped = shippedFaces();
  for (std::size_t i = 0; i < shipped.size(); ++i)
    if (sameLanguage(language, shipped[i].language)) return static_cast<int>(i) + 1;
  return kLatin;
}

// Tests the regular weight only. Control characters such as a newline need no glyph and are
// skipped; a face that cannot be opened provides nothing.
bool TextCache::provides(int face, const std::string& text, bool fetch) {
  TTF_Font* f = font(face, kProbeSize, false, fetch);
  if (!f) return false;
  for (char32_t c : codePoints(text)) {
    if (c >= 0x20 && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return false;
  }
  return true;
}

int TextCache::face(const std::string& text) {
  const int primary = languageFace();
  // textLook() is part of the key, so a choice made under an earlier look is not reused.
  auto key = std::make_tuple(text, primary, textLook());
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  // Stays the language's own face when no face has all the characters.
  int chosen = primary;
  // Another language's face serves a text only where it is at hand: a
  // page fetches a face for its own language alone.
  if (!provides(primary, text, true)) {
    const int count = static_cast<int>(shippedFaces().size()) + 1;
    for (int f = 0; f < count; ++f) {
      if (f != primary && provides(f, text, false)) {
        chosen = f;
        break;
      }
    }
  }
  if (faces_.size() >= kMaxLayouts) faces_.clear();
  faces_.emplace(std::move(key), chosen);
  return chosen;
}

int TextCache::lineSkip(int pixelSize, bool bold, int face) {
  TTF_Font* f = font(face, pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextCache::width(std::string_view text, int pixelSize, bool bold, int face) {
  if (text.empty()) return 0;
  TTF_Font* f = font(face, pixelSize, bold);
  if (!f) return 0;
  int w = 0, h = 0;
  // SDL_ttf needs a terminating zero, which a string_view need not have, hence the copy.
  if (TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

// Called before layouts_ or fits_ is searched, so that neither returns a result measured under
// another look.
void TextCache::forgetStaleMeasures() {
  const std::uint64_t look = textLook();
  if (look == measuredLook_) return;
  measuredLook_ = look;
  layouts_.clear();
  fits_.clear();
}

// The reference points into layouts_ and holds until a later call clears that cache.
const std::vector<std::string>& TextCache::paragraph(std::string_view text, int pixelSize, bool bold, int face,
                                                     double maxWidth) {
  forgetStaleMeasures();
  LayoutKey key{std::string(text), pixelSize, bold, face,
                maxWidth > 0 && std::isfinite(maxWidth) ? std::llround(maxWidth * 64) : 0};
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();
  // Computed back from the key, 6419 giving 100.296875, so that widths sharing a key also share
  // their line breaks.
  const double limit = static_cast<double>(std::get<4>(key)) / 64;
  auto lines = breakLines(text, limit, [&](std::string_view piece) {
    return static_cast<double>(width(piece, pixelSize, bold, face));
  });
  return layouts_.emplace(std::move(key), std::move(lines)).first->second;
}

std::size_t TextCache::lineCount(std::string_view text, int pixelSize, bool bold, int face, double maxWidth) {
  std::size_t count = 0;
  // `<=` lets the text after a final newline count as a paragraph: "a\n" is measured as "a" and an
  // empty one, and an empty text as one empty paragraph.
  for (std::size_t begin = 0; begin <= text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    count += paragraph(text.substr(begin, end - begin), pixelSize, bold, face, maxWidth).size();
    begin = end + 1;
  }
  return count;
}

// Tries sizes downward one pixel at a time and returns the first that fits. `smallest` is returned
// untested when none above it does, and a pixelSize at or below `smallest` comes back unchanged.
int TextCache::fittingSize(std::string_view text, int pixelSize, int smallest, bool bold, int face, double maxWidth,
                           double maxHeight) {
  auto in64 = [](double v) { return v > 0 && std::isfinite(v) ? std::llround(v * 64) : 0; };
  forgetStaleMeasures();
  auto key = std::make_tuple(std::string(text), pixelSize, smallest, bold, face, in64(maxWidth), in64(maxHeight));
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  if (fits_.size() >= kMaxLayouts) fits_.clear();
  const std::vector<std::string_view> parts = unbreakableParts(text);
  int px = pixelSize;
  for (; px > smallest; --px) {
    bool fits = true;
    if (maxWidth > 0) {
      for (std::string_view part : parts) {
        // Breaking lines cannot help a part that may not be broken, so each has to fit the width
        // by itself.
        if (width(part, px, bold, face) > maxWidth) {
          fits = false;
          break;
        }
      }
    }
    if (fits && maxHeight > 0) {
      // Three lines with a skip of 20 need 60, so with a maxHeight of 50 the next smaller size is
      // tried.
      fits = static_cast<double>(lineCount(text, px, bold, face, maxWidth) * lineSkip(px, bold, face)) <= maxHeight;
    }
    if (fits) break;
  }
  fits_.emplace(std::move(key), px);
  return px;
}

// The texture stays the cache's: the caller must not destroy it, and a later call that needs the
// room may.
TextCache::Line TextCache::line(const std::string& text, int pixelSize, bool bold, int face) {
  if (text.empty()) return Line{};
  Key key{text, pixelSize, bold, face};
  if (auto it = lines_.find(key); it != lines_.end()) {
    // splice moves the list node without invalidating iterators, so the entry's `order` stays
    // right.
    recent_.splice(recent_.begin(), recent_, it->second.order);
    return it->second.line;
  }
  Line made;
  if (TTF_Font* f = renderer_ ? font(face, pixelSize, bold) : nullptr) {
    // Rendered in white, so that colour modulation can tint the texture to any colour.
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
  // The list and the map must hold the same keys: eviction looks up recent_.back() in lines_ and
  // uses the result unchecked.
  recent_.push_front(key);
  lines_.emplace(std::move(key), Entry{made, recent_.begin()});
  return made;
}

void installTextMeasure() {
  setTextMeasure([](std::string_view text, double size, bool bold) {
    // One cache for the process, measuring only: it renders nothing.
    static TextCache measuring(nullptr);
    const int px = std::clamp(static_cast<int>(std::lround(size)), 1, 512);
    const std::string whole(text);
    // Fonts open at whole sizes, so the width is scaled to the size asked for: 16.4 is measured at
    // 16 and multiplied by 1.025, and 1024 is measured at 512 and doubled.
    return measuring.width(whole, px, bold, measuring.face(whole)) * size / px;
  });
}

}  // namespace velmora::rt
