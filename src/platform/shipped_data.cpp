/*
 * Locates the shipped data from the executable's own folder, as SDL reports it, falling back to
 * the caller's build folder.
 */
#include "shipped_data.h"

#include <SDL.h>

#include <filesystem>

namespace velmora::rt {

std::string programDir() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string dir = base;
  SDL_free(base);
  return dir;
}

std::string shippedDataDir(const std::string& buildDir) {
  const std::string dir = programDir();
  if (!dir.empty()) {
    std::filesystem::path beside = std::filesystem::path(dir) / ".." / "share" / "velmora";
    // With an error_code, a failed lookup counts as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside.lexically_normal().string();
  }
  return buildDir;
}

}  // namespace velmora::rt
