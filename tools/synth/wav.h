#pragma once
// 16-bit PCM mono WAV files: written by the synthesiser, read back by the
// tests and the playtest runner (which only needs their length).
#include <optional>
#include <string>

#include "synth.h"

namespace velmora::synth {

std::string encodeWav(const Samples& s, int rate = kRate);

struct WavData {
  int rate = 0;
  int channels = 0;
  Samples samples;  // the first channel, -1..1
};
// nullopt unless the bytes are a PCM WAV of 16-bit samples.
std::optional<WavData> decodeWav(const std::string& bytes);

}  // namespace velmora::synth
