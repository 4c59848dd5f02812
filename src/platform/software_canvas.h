#pragma once
// Off-screen drawing on the CPU: an SDL surface with SDL's software
// renderer over it. Needs no window and no video subsystem, so it works
// headless (tests, the playtest runner, drawing display objects into pixel
// data).
#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/services.h"
#include "sdl_renderer.h"

namespace velmora::rt {

class SoftwareCanvas {
 public:
  // A width x height picture, transparent until a frame clears it. A size
  // that SDL cannot allocate leaves the canvas invalid: `valid()` is false,
  // `error()` says why, drawing does nothing and snapshots are transparent.
  SoftwareCanvas(int width, int height);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  bool valid() const { return sdl_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  Renderer& renderer();
  // The SDL renderer behind it, for callers that want its extras (output scale, overlay).
  SdlRenderer& sdlRenderer();

  // Straight RGBA8 copy of the current picture.
  PixelDataPtr snapshot() const;
  // Copies the out.width() x out.height() pixels from (left, top) on into
  // `out` (as many as the picture has there).
  void readInto(PixelData& out, int left = 0, int top = 0) const;
  // Replaces the top-left of the picture with `pixels` (straight colour).
  void load(const PixelData& pixels);
  bool savePng(const std::string& path, std::string& error) const;

 private:
  int width_;
  int height_;
  std::string error_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

// Draws commands into pixel data through a software canvas. The canvas is
// kept between calls of the same size, so fonts and textures stay cached.
class SdlRasterizer : public Rasterizer {
 public:
  void render(PixelData& target, const std::function<void(Renderer&)>& paint) override;

 private:
  std::unique_ptr<SoftwareCanvas> canvas_;
};

// Saves straight RGBA pixel data as a PNG file.
bool savePixelsPng(const PixelData& pixels, const std::string& path, std::string& error);

}  // namespace velmora::rt
