// Build-time helper: writes the bytes of a file as a C++ array so that the
// game binary carries assets (the font) inside it.
//   velmora-embed <input> <output.cpp> <symbol>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: velmora-embed <input> <output.cpp> <symbol>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "velmora-embed: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::cerr << "velmora-embed: cannot write " << argv[2] << "\n";
    return 1;
  }
  std::fprintf(out, "#include <cstddef>\nextern const unsigned char %s[] = {\n", argv[3]);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::fprintf(out, "%u,%s", bytes[i], (i % 24 == 23) ? "\n" : "");
  }
  std::fprintf(out, "0};\nextern const std::size_t %s_size = %zu;\n", argv[3], bytes.size());
  return std::fclose(out) == 0 ? 0 : 1;
}
