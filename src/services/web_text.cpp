/*
 * Turns URL-encoded text into a title and a page address. urlVariable picks out and decodes one
 * value, newsTitle reduces raw text to one line, and a title then becomes either the short form
 * for display or part of a link. Text is handled as bytes; only shownNewsTitle counts characters.
 */
#include "services/web_text.h"

#include <cctype>

namespace velmora::web {

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      // A '%' without two hex digits after it stays as it is: "50%" decodes to "50%".
      out += s[i];
    }
  }
  return out;
}
}  // namespace

std::optional<std::string> urlVariable(std::string_view body, std::string_view name) {
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    std::string_view pair = body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::size_t eq = pair.find('=');
    // Names are compared after decoding, and the first match wins. Without '=' the whole pair is
    // the name and the value is empty: "a&b=2" gives "" for a.
    if (decode(pair.substr(0, eq)) == name) {
      return eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

std::string newsTitle(std::string_view raw) {
  std::string_view line = raw.substr(0, raw.find_first_of("\r\n"));
  std::string out;
  for (char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass, which keeps UTF-8 letters; as a signed char they would be negative
    // and dropped.
    if (c >= 0x20 && c != 0x7f) out += ch;
  }
  return out;
}

std::string shownNewsTitle(std::string_view title) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(title[i]) & 0xc0) != 0x80;  // not a UTF-8 continuation byte
    if (starts && ++chars > kMaxNewsTitle) {
      // Cut at a character boundary, leaving room for the mark.
      std::size_t keep = i;
      // i is at the start of character 81; stepping back three leaves 77, and the dots make 80.
      for (int n = 0; n < 3 && keep > 0; ++n) {
        do --keep;
        while (keep > 0 && (static_cast<unsigned char>(title[keep]) & 0xc0) == 0x80);
      }
      return std::string(title.substr(0, keep)) + "...";
    }
  }
  return std::string(title);
}

std::string gamePageAddress(std::string_view base, std::string_view title) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out(base);
  for (unsigned char c : title) {
    if (c == ' ') {
      out += '-';
    } else if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // The high and low halves of the byte give the two digits: '&' is 0x26 and becomes %26.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + ".html";
}

}  // namespace velmora::web
