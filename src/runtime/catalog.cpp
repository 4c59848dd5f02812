/*
 * Reads PO text line by line into a map from key to words, and fills placeholders in texts. parse
 * gathers one entry at a time in `id` and `str`, with Reader undoing quotes and escapes, and its
 * local `finish` checks and stores the entry once a blank line, a comment, the next msgid or the
 * end of the text closes it. The first fault ends the parse, so a caller gets either a catalog
 * with a language code or nothing. fillText and placeholders need no catalog.
 */
#include "catalog.h"

#include <cctype>

#include "words.h"

namespace velmora::rt {
namespace {

struct Reader {
  std::string_view origin;
  std::string* error;
  int line = 0;

  // Returns false in every case, so a caller can report and give up in one statement. `error` may
  // be null; the message is then dropped.
  bool fail(const std::string& what) {
    if (error) *error = std::string(origin) + ":" + std::to_string(line) + ": " + what;
    return false;
  }

  // Appends the quoted string at the start of `s` (after blanks) to `out`.
  bool quoted(std::string_view s, std::string& out) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i == s.size() || s[i] != '"') return fail("a quoted string was expected");
    for (++i; i < s.size(); ++i) {
      char c = s[i];
      if (c == '"') {
        for (++i; i < s.size(); ++i)
          if (s[i] != ' ' && s[i] != '\t' && s[i] != '\r') return fail("text after the closing quote");
        return true;
      }
      if (c != '\\') {
        // Adds to `out` without clearing it, which is how continuation lines join onto the string
        // begun above them.
        out += c;
        continue;
      }
      // A backslash as the last character has nothing to escape, so the loop ends and the string
      // is reported as unterminated.
      if (++i == s.size()) break;
      switch (s[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: return fail(std::string("unknown escape \\") + s[i]);
      }
    }
    return fail("unterminated string");
  }
};

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

std::optional<Catalog> Catalog::parse(std::string_view po, std::string_view origin, std::string* error) {
  Reader r{origin, error};
  Catalog cat;
  // The entry being read: which string the next continuation line adds to.
  enum class Part { None, Id, Str } part = Part::None;
  std::string id, str;
  bool haveId = false, haveStr = false, fuzzy = false, nextFuzzy = false;
  bool header = false;
  int idLine = 0;

  auto finish = [&]() -> bool {
    // With no entry pending this does nothing, so repeated blank lines and the extra call after
    // the loop are harmless.
    if (!haveId && !haveStr) return true;
    if (!haveId || !haveStr) return r.fail("an entry needs both msgid and msgstr");
    if (id.empty()) {
      if (header) return r.fail("a second header entry");
      header = true;
      // "Language: de\n" among the header's lines.
      std::size_t at = 0;
      while (at < str.size()) {
        std::size_t end = str.find('\n', at);
        if (end == std::string::npos) end = str.size();
        std::string_view field(str.data() + at, end - at);
        // The colon is part of the match, so a "Language-Team:" field is passed over. From
        // "Language: de", removing 9 characters and the blanks leaves "de".
        if (startsWith(field, "Language:")) {
          field.remove_prefix(9);
          while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
          while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
          // gettext spells regions with '_' ("pt_BR"); the game's codes with '-'.
          cat.code_ = Words::normalize(field);
        }
        at = end + 1;
      }
    } else if (cat.entries_.count(id)) {
      // The repeat is noticed only when the entry closes, so the line is set back to its msgid for
      // the message. Only stored entries count: a fuzzy or empty one before it does not make a
      // repeat.
      r.line = idLine;
      return r.fail("the key \"" + id + "\" is given twice");
    } else if (!fuzzy && !str.empty()) {
      cat.entries_.emplace(id, str);
    }
    // Both strings must be emptied here, since `quoted` only appends.
    id.clear(), str.clear();
    haveId = haveStr = fuzzy = false;
    part = Part::None;
    return true;
  };

  std::size_t at = 0;
  // The `<=` lets empty input through once as one blank line; it then fails for want of a header.
  while (at <= po.size()) {
    std::size_t end = po.find('\n', at);
    if (end == std::string_view::npos) end = po.size();
    std::string_view s = po.substr(at, end - at);
    ++r.line;
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    std::size_t lead = 0;
    while (lead < s.size() && (s[lead] == ' ' || s[lead] == '\t')) ++lead;
    s.remove_prefix(lead);

    if (s.empty()) {
      if (!finish()) return std::nullopt;
    } else if (s[0] == '#') {
      // Comments; "#," carries flags, of which "fuzzy" matters here. A
      // comment after an entry's strings begins the next entry.
      if (haveStr && !finish()) return std::nullopt;
      // The flag line comes before its msgid, so the flag waits in `nextFuzzy`, which `finish`
      // leaves alone, until that msgid takes it over.
      if (startsWith(s, "#,") && s.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
    } else if (startsWith(s, "msgid_plural") || startsWith(s, "msgstr[")) {
      // Tested ahead of plain msgid and msgstr, which are prefixes of these words and would
      // otherwise match first.
      return r.fail("plural forms are not used by the game's texts"), std::nullopt;
    } else if (startsWith(s, "msgctxt")) {
      return r.fail("msgctxt is not used: the key says where a text is shown"), std::nullopt;
    } else if (startsWith(s, "msgid")) {
      if ((haveId || haveStr) && !finish()) return std::nullopt;
      fuzzy = nextFuzzy, nextFuzzy = false;
      idLine = r.line;
      if (!r.quoted(s.substr(5), id)) return std::nullopt;
      haveId = true, part = Part::Id;
    } else if (startsWith(s, "msgstr")) {
      if (!haveId) return r.fail("msgstr without a msgid"), std::nullopt;
      if (haveStr) return r.fail("a second msgstr in one entry"), std::nullopt;
      if (!r.quoted(s.substr(6), str)) return std::nullopt;
      haveStr = true, part = Part::Str;
    } else if (s[0] == '"') {
      // `finish` resets `part`, so a continuation line after a blank line is refused rather than
      // added to the closed entry.
      if (part == Part::None) return r.fail("a string outside an entry"), std::nullopt;
      if (!r.quoted(s, part == Part::Id ? id : str)) return std::nullopt;
    } else {
      return r.fail("a line that is not PO: " + std::string(s.substr(0, 40))), std::nullopt;
    }
    if (end == po.size()) break;
    at = end + 1;
  }
  // Text that does not end in a newline leaves its last entry open; this call stores it.
  if (!finish()) return std::nullopt;
  if (!header) return r.fail("no header entry (msgid \"\") naming the language"), std::nullopt;
  if (cat.code_.empty()) return r.fail("the header names no Language"), std::nullopt;
  return cat;
}

// The pointer leads into this catalog's own map, so it must not outlive the catalog.
const std::string* Catalog::find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalog::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [k, v] : entries_) out.push_back(k);
  return out;
}

namespace {
// The cast matters for UTF-8 text: isalnum is undefined for negative char values.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

template <class Args>
std::string fill(std::string_view pattern, const Args& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i + 1);
      // When no name matches, just the brace is copied and scanning resumes right after it, so in
      // "{x {score}" the inner placeholder is still filled.
      if (close != std::string_view::npos) {
        std::string_view name = pattern.substr(i + 1, close - i - 1);
        bool found = false;
        for (const auto& [n, v] : args)
          if (n == name) {
            // The value goes straight to the output and is not scanned again, so braces inside it
            // stay as they are.
            out += v;
            found = true;
            break;
          }
        if (found) {
          i = close + 1;
          continue;
        }
      }
    }
    out += pattern[i++];
  }
  return out;
}
}  // namespace

std::string fillText(std::string_view pattern, TextArgs args) { return fill(pattern, args); }
std::string fillText(std::string_view pattern, const std::vector<std::pair<std::string, std::string>>& args) {
  return fill(pattern, args);
}

// Counts only names made of letters, digits and underscores: "{score} of {max}, {score}" gives
// score and max, while "{}" and "{a b}" give nothing.
std::vector<std::string> placeholders(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    std::size_t j = i + 1;
    while (j < text.size() && nameChar(text[j])) ++j;
    if (j < text.size() && text[j] == '}' && j > i + 1) {
      std::string name(text.substr(i + 1, j - i - 1));
      bool seen = false;
      for (const auto& n : out) seen = seen || n == name;
      if (!seen) out.push_back(name);
      i = j;
    }
  }
  return out;
}

}  // namespace velmora::rt
