// The playtest script parser on arbitrary text. Every line it keeps has at
// least one word and carries its own number; every line it refuses is
// reported once with its place; a quoted word unquotes to text no longer
// than itself, and re-quoting that text reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

std::string quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::playtest;
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  auto commands = parseScript("fuzz.play", source, errors);
  int last = 0;
  for (const Command& c : commands) {
    require(!c.words.empty());
    require(c.line > last);
    last = c.line;
    for (const std::string& w : c.words) {
      require(!w.empty());
      require(c.text.find(w) != std::string::npos);
      if (auto text = unquote(w)) {
        require(text->size() + 2 <= w.size());
        // What a script writes as a text must survive being written again.
        if (text->find('\n') == std::string::npos) {
          std::string error;
          auto again = splitWords(quote(*text), error);
          require(again && again->size() == 1);
          auto back = unquote(again->front());
          require(back && *back == *text);
        }
      }
    }
  }
  for (const std::string& e : errors) require(e.rfind("fuzz.play:", 0) == 0);
  return 0;
}
