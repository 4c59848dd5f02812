/*
 * Mixes the current language's hash with a running count of face arrivals.
 */
#include "text_look.h"

#include <functional>
#include <string>

#include "words.h"

namespace velmora::rt {

namespace {
std::uint64_t arrivals = 0;
}  // namespace

std::uint64_t textLook() {
  return std::hash<std::string>{}(words().language()) * 1099511628211ull ^ arrivals;
}

void faceArrived() {
  // Raised before the emit, so listeners already get the new value.
  ++arrivals;
  words().changed.emit();
}

}  // namespace velmora::rt
