#pragma once
// Pixel data: a width x height buffer of straight RGBA8 pixels, row-major,
// top row first. Shown on screen through a bitmap drawing command.
#include <cstdint>
#include <memory>
#include <vector>

#include "color.h"

namespace velmora::rt {

class PixelData {
 public:
  PixelData(int width, int height, Color fill = Color{0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  Color at(int x, int y) const;
  void set(int x, int y, Color c);
  void fill(Color c);
  // RGBA bytes, 4 per pixel.
  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::size_t byteSize() const { return bytes_.size(); }

  // Bumped on every change so that renderers can keep textures made from
  // this data and know when to upload them again.
  std::uint64_t version() const { return version_; }
  void touch() { ++version_; }
  // Unique to this buffer for the life of the process (a copy gets its
  // own), so that (identity, version) names one content for caches.
  std::uint64_t identity() const { return identity_.value; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t version_ = 1;
  struct Identity {
    Identity();
    Identity(const Identity&) : Identity() {}
    Identity& operator=(const Identity&) { return *this; }
    std::uint64_t value;
  } identity_;
};

using PixelDataPtr = std::shared_ptr<PixelData>;

}  // namespace velmora::rt
