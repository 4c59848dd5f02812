// Renders every sound of the game to a WAV file.
//
//   velmora_synth [--half-rate-loops] <output directory>
//
// writes NAME.wav for each recipe (16-bit mono, 44.1 kHz), then sounds.list
// with their names, one a line (the build's mark that all are written).
// --half-rate-loops writes the room loops at 22.05 kHz instead: they keep
// over 99% of their energy there (a test checks it) in half the bytes, for
// the browser page, which downloads its sounds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "recipes.h"
#include "wav.h"

int main(int argc, char** argv) {
  using namespace velmora::synth;
  const bool halfRateLoops = argc == 3 && std::string_view(argv[1]) == "--half-rate-loops";
  if (argc != 2 && !halfRateLoops) {
    std::fprintf(stderr, "usage: velmora_synth [--half-rate-loops] <output directory>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string list;
  for (const Recipe& r : recipes()) {
    list += std::string(r.name) + "\n";
    const std::filesystem::path path = dir / (std::string(r.name) + ".wav");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const bool half = halfRateLoops && r.loop;
    const std::string bytes = half ? encodeWav(halfRate(r.render(), true), kRate / 2) : encodeWav(r.render());
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "velmora_synth: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  std::ofstream mark(dir / "sounds.list", std::ios::trunc);
  mark << list;
  return mark ? 0 : 1;
}
