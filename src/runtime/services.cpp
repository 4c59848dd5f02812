/*
 * Judges an address by its text alone: the scheme, the first character after it, and a scan for
 * forbidden bytes.
 */
#include "services.h"

namespace velmora::rt {

bool isWebAddress(std::string_view url) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (lower(url[i]) != prefix[i]) return false;
    }
    return true;
  };
  std::size_t hostAt = 0;
  if (startsWith("http://")) {
    hostAt = 7;
  } else if (startsWith("https://")) {
    hostAt = 8;
  } else {
    return false;
  }
  if (hostAt >= url.size() || url[hostAt] == '/' || url[hostAt] == '?' || url[hostAt] == '#') return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

}  // namespace velmora::rt
