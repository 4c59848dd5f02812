#include "words.h"

#include <cctype>

namespace velmora::rt {

Words& words() {
  static Words set;
  return set;
}

void Words::install(std::vector<Catalog> catalogs) {
  catalogs_ = std::move(catalogs);
  if (!catalog(current_)) current_ = std::string(kFallback);
  point();
}

void Words::point() {
  active_ = catalog(current_);
  fallback_ = catalog(kFallback);
}

const Catalog* Words::catalog(std::string_view code) const {
  for (const auto& c : catalogs_)
    if (c.code() == code) return &c;
  return nullptr;
}

const std::string& Words::text(std::string_view key) const {
  if (active_)
    if (const std::string* s = active_->find(key)) return *s;
  if (fallback_)
    if (const std::string* s = fallback_->find(key)) return *s;
  // No catalog has it: the key shows, so the fault is seen. The keys are
  // kept for the process's life, so the reference handed out stays valid.
  static std::vector<std::unique_ptr<std::string>> missing;
  for (const auto& m : missing)
    if (*m == key) return *m;
  missing.push_back(std::make_unique<std::string>(key));
  return *missing.back();
}

std::string Words::text(std::string_view key, TextArgs args) const { return fillText(text(key), args); }

std::string Words::match(std::string_view tag) const {
  // Any spelling of a language on offer ("de_DE.UTF-8", "pt", "zh-Hans")
  // picks it; a tag whose language is not on offer picks nothing.
  std::string want = normalize(tag);
  if (want.empty()) return {};
  std::string pick = best({want});
  if (pick == kFallback && (want.substr(0, want.find('-')) != kFallback || !catalog(kFallback))) return {};
  return pick;
}

bool Words::setLanguage(std::string_view code) {
  std::string pick = match(code);
  if (pick.empty()) return false;
  if (pick == current_) return true;
  current_ = pick;
  point();
  changed.emit();
  return true;
}

std::vector<std::string> Words::languages() const {
  std::vector<std::string> out;
  for (const auto& c : catalogs_) out.push_back(c.code());
  return out;
}

std::string Words::normalize(std::string_view tag) {
  // Drop the encoding and the modifier ("de_DE.UTF-8@euro").
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag == "C" || tag == "POSIX") return {};
  std::string out;
  std::size_t part = 0;
  std::size_t start = 0;
  while (start <= tag.size()) {
    std::size_t end = tag.find_first_of("-_", start);
    if (end == std::string_view::npos) end = tag.size();
    std::string piece(tag.substr(start, end - start));
    for (char& c : piece) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (part > 0 && piece.size() == 2) {
      for (char& c : piece) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (part > 0 && piece.size() == 4) {
      piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
    }
    if (!piece.empty()) {
      if (!out.empty()) out += '-';
      out += piece;
    }
    ++part;
    if (end == tag.size()) break;
    start = end + 1;
  }
  return out;
}

std::string Words::best(const std::vector<std::string>& preferred) const {
  // The exact tag first ("pt-BR"), then its language with the script a
  // Chinese tag names or implies, then the language alone.
  for (const auto& p : preferred) {
    std::string tag = normalize(p);
    if (tag.empty()) continue;
    if (catalog(tag)) return tag;
    std::string lang = tag.substr(0, tag.find('-'));
    if (lang == "zh") {
      // Traditional script readers (Taiwan, Hong Kong, Macau) are not
      // served by the simplified catalog; every other Chinese tag is.
      bool traditional = tag.find("Hant") != std::string::npos || tag.find("-TW") != std::string::npos ||
                         tag.find("-HK") != std::string::npos || tag.find("-MO") != std::string::npos;
      if (traditional) continue;
    }
    for (const auto& c : catalogs_)
      if (c.code().substr(0, c.code().find('-')) == lang) return c.code();
  }
  return std::string(kFallback);
}

}  // namespace velmora::rt
