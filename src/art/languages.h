#pragma once
// The languages the game ships: one PO catalog a language (data/lang),
// carried inside the program, made the process's words by `installLanguages`.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/log.h"
#include "runtime/words.h"

namespace velmora::art {

// The key of each language's name in itself ("Deutsch"), for the choice of
// language: read from each catalog, not from the language in use.
inline constexpr const char* kLanguageNameKey = rt::textKey("lang.name");

struct ShippedCatalog {
  const char* file;  // "de.po"
  const unsigned char* bytes;
  std::size_t size;
};
// Every catalog the build carries, in file-name order.
const std::vector<ShippedCatalog>& shippedCatalogs();

// Reads the shipped catalogs into the process's words, once; a catalog that
// does not read is left out with a line in `log` that says where it fails,
// and the game goes on in the languages that read. English comes first.
void installLanguages(rt::Log* log = nullptr);

}  // namespace velmora::art
