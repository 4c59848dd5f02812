#pragma once
// The game's words: the catalogs of the languages it carries, and the one
// the player reads. Every text a player sees is looked up here by its key,
// in the language chosen, falling back to English where that language has
// no entry. One set serves the whole process (the game runs one language
// at a time, on one thread); a change of language tells its listeners, so
// that whatever shows text draws itself again.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"
#include "signal.h"

namespace velmora::rt {

class Words {
 public:
  // The language every other falls back to, and the one a fresh set shows.
  static constexpr std::string_view kFallback = "en";

  // Makes `catalogs` the languages on offer (the fallback among them),
  // keeping the language in use when the new set has it.
  void install(std::vector<Catalog> catalogs);
  bool installed() const { return !catalogs_.empty(); }

  // The words for `key` in the language in use; the fallback's where it has
  // none; the key itself where no catalog has it (a fault the catalog test
  // keeps out of the game).
  const std::string& text(std::string_view key) const;
  // The same with its placeholders filled.
  std::string text(std::string_view key, TextArgs args) const;

  // The code of the language in use ("de").
  const std::string& language() const { return current_; }
  // Switches to the language `code` names (any spelling `normalize`
  // accepts). False, and nothing changed, when it names none on offer.
  bool setLanguage(std::string_view code);
  // The codes on offer, in the order they were installed.
  std::vector<std::string> languages() const;
  const Catalog* catalog(std::string_view code) const;

  // The language on offer that best serves a reader whose preferences are
  // `preferred`, most wanted first ("de_DE.UTF-8", "pt-PT", "zh-Hans-CN"):
  // the first that matches a language exactly, else by its language alone;
  // the fallback when none does.
  std::string best(const std::vector<std::string>& preferred) const;
  // A language tag in the catalogs' spelling: "de_DE.UTF-8" -> "de-DE",
  // "PT_br" -> "pt-BR", "zh_Hans" -> "zh-Hans"; "C" and "POSIX" -> "".
  static std::string normalize(std::string_view tag);

  // Emitted after the language in use changed.
  Signal<> changed;

 private:
  std::vector<Catalog> catalogs_;
  std::string current_{kFallback};
  const Catalog* active_ = nullptr;
  const Catalog* fallback_ = nullptr;
  void point();
};

// The process's words.
Words& words();
// Shorthands for words().text(...).
inline const std::string& tr(std::string_view key) { return words().text(key); }
inline std::string tr(std::string_view key, TextArgs args) { return words().text(key, args); }
constexpr const char* textKey(const char* k) { return k; }

}  // namespace velmora::rt
