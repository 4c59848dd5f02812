#pragma once
// Playtest scripts: one command per line, words separated by spaces, texts
// in double quotes (with \" and \\), lists in brackets, '#' starting a
// comment outside quotes.
#include <optional>
#include <string>
#include <vector>

namespace velmora::playtest {

struct Command {
  std::string file;
  int line = 0;
  std::vector<std::string> words;  // quoted texts keep their quotes
  std::string text;                // the line as written, for messages
};

// Splits one line into words; nullopt (with `error`) for an unclosed quote
// or bracket.
std::optional<std::vector<std::string>> splitWords(const std::string& line, std::string& error);

// The commands of a script; blank and comment lines are dropped. A line
// that cannot be split is returned in `errors` as "FILE:LINE: why".
std::vector<Command> parseScript(const std::string& file, const std::string& source,
                                 std::vector<std::string>& errors);

// The text inside a quoted word, unescaped; nullopt when the word is not quoted.
std::optional<std::string> unquote(const std::string& word);

}  // namespace velmora::playtest
