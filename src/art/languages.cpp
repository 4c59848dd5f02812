/*
 * Parses the shipped catalogs on the first call, installs those that read, and keeps the faults
 * until a caller brings a log.
 */
#include "art/languages.h"

#include <string_view>

#include "runtime/words.h"

namespace velmora::art {

void installLanguages(rt::Log* log) {
  // Read once; what did not read is told to the first log handed in.
  static bool done = false;
  static std::vector<std::string> faults;
  // Stays false after a call without a log, so a later call can still report.
  static bool told = false;
  if (done) {
    if (log && !told) {
      for (const auto& f : faults) log->warn(f);
      told = true;
    }
    return;
  }
  done = true;
  std::vector<rt::Catalog> read;
  for (const ShippedCatalog& s : shippedCatalogs()) {
    std::string error;
    auto cat = rt::Catalog::parse(std::string_view(reinterpret_cast<const char*>(s.bytes), s.size), s.file, &error);
    if (!cat) {
      faults.push_back("languages: " + error + "; the language is left out");
      continue;
    }
    // The others keep their order: with the fallback second of three, 1, 2, 3 becomes 2, 1, 3.
    if (cat->code() == rt::Words::kFallback)
      read.insert(read.begin(), std::move(*cat));
    else
      read.push_back(std::move(*cat));
  }
  rt::words().install(std::move(read));
  if (log) {
    for (const auto& f : faults) log->warn(f);
    told = true;
  }
}

}  // namespace velmora::art
