#pragma once
// One language's texts, read from a gettext PO file: each entry's msgid is
// the text's key ("pause.title"), its msgstr the words shown. The header
// entry names the language ("Language: de"); a fuzzy or empty entry is not
// used, so the text falls back to English, as gettext does.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::rt {

class Catalog {
 public:
  // Reads PO text; on a fault returns nothing and says where and what in
  // `error` ("de.po:12: unterminated string").
  static std::optional<Catalog> parse(std::string_view po, std::string_view origin, std::string* error);

  // The language's code as the header gives it ("de", "pt-BR").
  const std::string& code() const { return code_; }
  // The entry's words, or null when the catalog has none for `key`.
  const std::string* find(std::string_view key) const;
  // Every key with words, in key order.
  std::vector<std::string> keys() const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::string code_;
  std::map<std::string, std::string, std::less<>> entries_;
};

// A text with its placeholders ("{score}") replaced by the values named;
// a placeholder with no value is left as it stands.
using TextArgs = std::initializer_list<std::pair<std::string_view, std::string>>;
std::string fillText(std::string_view pattern, TextArgs args);
std::string fillText(std::string_view pattern, const std::vector<std::pair<std::string, std::string>>& args);

// The placeholder names a text uses, in order of first appearance.
std::vector<std::string> placeholders(std::string_view text);

}  // namespace velmora::rt
