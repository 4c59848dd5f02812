// Renders every sound of the game to a WAV file.
//
//   velmora_synth <output directory>
//
// writes NAME.wav for each recipe (16-bit mono, 44.1 kHz), then sounds.list
// with their names, one a line (the build's mark that all are written).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "recipes.h"
#include "wav.h"

int main(int argc, char** argv) {
  using namespace velmora::synth;
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora_synth <output directory>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string list;
  for (const Recipe& r : recipes()) {
    list += std::string(r.name) + "\n";
    const std::filesystem::path path = dir / (std::string(r.name) + ".wav");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = encodeWav(r.render());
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
