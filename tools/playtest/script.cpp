/*
 * Turns script source into commands in two stages: parseScript cuts it into lines and splitWords
 * cuts each line into words. Quoted words leave here with quotes and backslashes intact, so a
 * command can still tell a text from a bare word; unquote decodes them later.
 */
#include "script.h"

#include <sstream>

namespace velmora::playtest {

std::optional<std::vector<std::string>> splitWords(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0, n = line.size();
  while (i < n) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Only a '#' where a word would start opens a comment; a#b stays one word.
    if (c == '#') break;
    std::string w;
    if (c == '"') {
      w += c;
      ++i;
      bool closed = false;
      while (i < n) {
        char d = line[i++];
        w += d;
        // Copies the escaped character along with its backslash, so \" cannot close the text.
        if (d == '\\' && i < n) {
          w += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return std::nullopt;
      }
    } else if (c == '[') {
      // The first ']' ends the list, even one inside quotes, so lists cannot nest.
      std::size_t end = line.find(']', i);
      if (end == std::string::npos) {
        error = "unclosed list";
        return std::nullopt;
      }
      w = line.substr(i, end - i + 1);
      i = end + 1;
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return words;
}

std::vector<Command> parseScript(const std::string& file, const std::string& source,
                                 std::vector<std::string>& errors) {
  std::vector<Command> out;
  std::istringstream in(source);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string error;
    auto words = splitWords(line, error);
    if (!words) {
      errors.push_back(file + ":" + std::to_string(number) + ": " + error);
      // Carries on, so one pass collects the errors of all lines.
      continue;
    }
    if (words->empty()) continue;
    out.push_back(Command{file, number, std::move(*words), line});
  }
  return out;
}

std::optional<std::string> unquote(const std::string& word) {
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    // The bound keeps the closing quote from being taken as escaped: "\" yields a single
    // backslash.
    if (word[i] == '\\' && i + 2 < word.size()) {
      ++i;
      out += word[i] == 'n' ? '\n' : word[i];  // \n is a line break
      continue;
    }
    out += word[i];
  }
  return out;
}

}  // namespace velmora::playtest
