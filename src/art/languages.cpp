#include "art/languages.h"

#include <string_view>

#include "runtime/words.h"

namespace velmora::art {

void installLanguages(rt::Log* log) {
  static bool done = false;
  if (done) return;
  done = true;
  std::vector<rt::Catalog> read;
  for (const ShippedCatalog& s : shippedCatalogs()) {
    std::string error;
    auto cat = rt::Catalog::parse(std::string_view(reinterpret_cast<const char*>(s.bytes), s.size), s.file, &error);
    if (!cat) {
      if (log) log->warn("languages: " + error + "; the language is left out");
      continue;
    }
    if (cat->code() == rt::Words::kFallback)
      read.insert(read.begin(), std::move(*cat));
    else
      read.push_back(std::move(*cat));
  }
  rt::words().install(std::move(read));
}

}  // namespace velmora::art
