/*
 * Turns samples into the bytes of a WAV file and back. The encoder writes one fixed 44-byte header
 * and then the samples, low byte first. The decoder walks the chunks instead of assuming that
 * layout, so it also accepts files with other chunks in between, and keeps the first channel.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmora::synth {

namespace {
void put16(std::string& out, std::uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, std::uint16_t(v & 0xffff));
  put16(out, std::uint16_t(v >> 16));
}
std::uint32_t get(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Reads from the highest byte down, since the lowest comes first in the file. The cast stops
  // bytes above 127 from turning negative.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + i]);
  return v;
}
}  // namespace

std::string encodeWav(const Samples& s, int rate) {
  const std::uint32_t dataBytes = std::uint32_t(s.size() * 2);
  std::string out = "RIFF";
  // The size of all that follows this field: 36 more header bytes and the data.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, std::uint32_t(rate));
  put32(out, std::uint32_t(rate) * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (float x : s) {
    // Clamped first, as a value past full scale would wrap to the opposite sign in 16 bits.
    const long v = std::lround(std::clamp(double(x), -1.0, 1.0) * 32767.0);
    put16(out, std::uint16_t(std::int16_t(v)));
  }
  return out;
}

std::optional<WavData> decodeWav(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  WavData w;
  int bits = 0;
  bool sawFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = get(b, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > b.size()) return std::nullopt;
    if (id == "fmt ") {
      if (size < 16 || get(b, body, 2) != 1) return std::nullopt;
      w.channels = int(get(b, body + 2, 2));
      w.rate = int(get(b, body + 4, 4));
      bits = int(get(b, body + 14, 2));
      sawFormat = true;
    } else if (id == "data") {
      if (!sawFormat || bits != 16 || w.channels < 1) return std::nullopt;
      const std::size_t frame = 2 * std::size_t(w.channels);
      for (std::size_t i = body; i + frame <= body + size; i += frame) {
        w.samples.push_back(float(std::int16_t(get(b, i, 2))) / 32768.0f);
      }
      return w;
    }
    // Chunks are padded to an even length: one of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace velmora::synth
