#include "software_canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "premultiplied.h"

namespace velmora::rt {

namespace {

// Canvases up to this many pixels are kept by the rasterizer for reuse;
// bigger requests get a canvas of their own for that call only.
constexpr long kKeptCanvasPixels = 2048L * 2048L;

// The surface holds premultiplied ARGB8888 (see sdl_renderer.h).
void readRegion(const SDL_Surface* s, PixelData& out, int left, int top) {
  int w = std::min(out.width(), s->w - left), h = std::min(out.height(), s->h - top);
  std::uint8_t* dst = out.data();
  const std::uint8_t* straight = straightChannels();
  for (int y = 0; y < h; ++y) {
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels) + (y + top) * s->pitch;
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes) + left;
    std::uint8_t* p = dst + static_cast<std::size_t>(y) * out.width() * 4;
    for (int x = 0; x < w; ++x, p += 4) {
      const std::uint32_t v = row[x];
      const unsigned a = v >> 24;
      const unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
      if (a == 255) {  // most of a picture: premultiplied and straight are the same
        p[0] = static_cast<std::uint8_t>(r), p[1] = static_cast<std::uint8_t>(g), p[2] = static_cast<std::uint8_t>(b);
      } else {
        const std::uint8_t* col = straight + a * 256;
        p[0] = col[r], p[1] = col[g], p[2] = col[b];
      }
      p[3] = static_cast<std::uint8_t>(a);
    }
  }
  out.touch();
}

void writeRegion(SDL_Surface* s, const PixelData& in) {
  int w = std::min(in.width(), s->w), h = std::min(in.height(), s->h);
  const std::uint8_t* src = in.data();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = src + (static_cast<std::size_t>(y) * in.width() + x) * 4;
      row[x] = premultipliedArgb(Color{p[0], p[1], p[2], p[3]});
    }
  }
}

// Whether every pixel of `p` holds the same colour, and which.
bool oneColour(const PixelData& p, Color& colour) {
  const std::size_t n = static_cast<std::size_t>(p.width()) * static_cast<std::size_t>(p.height());
  if (n == 0) return false;
  const std::uint8_t* bytes = p.data();
  std::uint32_t first = 0;
  std::memcpy(&first, bytes, 4);
  for (std::size_t i = 1; i < n; ++i) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes + i * 4, 4);
    if (v != first) return false;
  }
  colour = Color{bytes[0], bytes[1], bytes[2], bytes[3]};
  return true;
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {
  if (width_ == 0 || height_ == 0) {
    error_ = "canvas size must be positive";
  } else if (!(surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888))) {
    error_ = SDL_GetError();
  }
  // An invalid canvas still has a renderer; over no SDL renderer every
  // call fails harmlessly and nothing is drawn.
  if (!surface_) {
    renderer_ = std::make_unique<SdlRenderer>(nullptr);
    return;
  }
  std::memset(surface_->pixels, 0, static_cast<std::size_t>(surface_->pitch) * height_);
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) error_ = SDL_GetError();
  renderer_ = std::make_unique<SdlRenderer>(sdl_);
  renderer_->setFrameSurface(surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

Renderer& SoftwareCanvas::renderer() { return *renderer_; }

SdlRenderer& SoftwareCanvas::sdlRenderer() { return *renderer_; }

PixelDataPtr SoftwareCanvas::snapshot() const {
  auto out = std::make_shared<PixelData>(width_, height_);
  readInto(*out);
  return out;
}

void SoftwareCanvas::readInto(PixelData& out, int left, int top) const {
  if (!surface_ || left < 0 || top < 0) return;
  if (sdl_) SDL_RenderFlush(sdl_);
  readRegion(surface_, out, left, top);
}

void SoftwareCanvas::load(const PixelData& pixels) {
  if (!surface_) return;
  if (sdl_) SDL_RenderFlush(sdl_);
  Color c;
  if (!oneColour(pixels, c)) {
    writeRegion(surface_, pixels);
    return;
  }
  // A picture about to be made holds its clear only: the canvas is filled
  // with it at once, premultiplied as writeRegion writes each pixel.
  SDL_Rect kept;
  SDL_GetClipRect(surface_, &kept);
  SDL_SetClipRect(surface_, nullptr);
  SDL_Rect area{0, 0, std::min(pixels.width(), surface_->w), std::min(pixels.height(), surface_->h)};
  SDL_FillRect(surface_, &area, premultipliedArgb(c));
  SDL_SetClipRect(surface_, &kept);
}

bool SoftwareCanvas::savePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = error_;
    return false;
  }
  return savePixelsPng(*snapshot(), path, error);
}

// Written by libpng at its fast setting: screenshots are written often and
// read rarely, so speed matters more than size. The pixels are the same.
bool savePixelsPng(const PixelData& pixels, const std::string& path, std::string& error) {
  if (pixels.width() <= 0 || pixels.height() <= 0) {
    error = "no pixels to write";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width());
  image.height = static_cast<png_uint_32>(pixels.height());
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;
  bool ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), pixels.width() * 4, nullptr) != 0;
  if (!ok) error = image.message[0] ? image.message : "could not write " + path;
  png_image_free(&image);
  return ok;
}

void SdlRasterizer::render(PixelData& target, const std::function<void(Renderer&)>& paint) {
  const int w = target.width(), h = target.height();
  if (w <= 0 || h <= 0 || !paint) return;
  std::unique_ptr<SoftwareCanvas> once;
  SoftwareCanvas* canvas = nullptr;
  if (static_cast<long>(w) * h > kKeptCanvasPixels) {
    once = std::make_unique<SoftwareCanvas>(w, h);
    canvas = once.get();
  } else {
    if (!canvas_ || canvas_->width() < w || canvas_->height() < h) {
      int cw = std::max(w, canvas_ ? canvas_->width() : 0), ch = std::max(h, canvas_ ? canvas_->height() : 0);
      canvas_ = std::make_unique<SoftwareCanvas>(cw, ch);
    }
    canvas = canvas_.get();
  }
  if (!canvas->valid()) return;
  // Only the top-left w x h of a larger kept canvas is used: the overlay
  // clips drawing to it and only it is read back.
  canvas->load(target);
  SdlRenderer& r = canvas->sdlRenderer();
  r.setOutputScale(1, 1);
  r.beginOverlay(w, h);
  paint(r);
  r.endFrame();
  canvas->readInto(target);
  // A picture is made now and then: the canvas-sized targets of its
  // filtered groups are not worth their memory until the next one.
  r.releaseGroupTargets();
}

}  // namespace velmora::rt
