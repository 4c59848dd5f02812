// The news feed's answer on arbitrary bytes: the title variables read from
// it, and the game page address made from a title. Whatever the feed says,
// the address stays in the game page folder: it starts with the base, ends
// in ".html", and between them holds only unreserved characters and whole
// %XX escapes; decoding it gives back the title with spaces as '-'.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/config.h"
#include "services/web_text.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void checkAddress(const std::string& title) {
  const std::string_view base = velmora::config::game_page_base;
  const std::string address = velmora::web::gamePageAddress(base, title);
  require(address.size() >= base.size() + 5);
  require(address.compare(0, base.size(), base) == 0);
  require(address.compare(address.size() - 5, 5, ".html") == 0);
  const std::string_view middle = std::string_view(address).substr(base.size(), address.size() - base.size() - 5);
  std::string decoded;
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(middle[i]);
    if (c == '%') {
      require(i + 2 < middle.size());
      require(hex(middle[i + 1]) >= 0 && hex(middle[i + 2]) >= 0);
      decoded += static_cast<char>(hex(middle[i + 1]) * 16 + hex(middle[i + 2]));
      i += 2;
    } else {
      require(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~');
      decoded += static_cast<char>(c);
    }
  }
  std::string expected = title;
  for (char& c : expected) {
    if (c == ' ') c = '-';
  }
  require(decoded == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"gtle", "gtlea"}) {
    if (auto title = velmora::web::urlVariable(body, name)) {
      require(title->size() <= body.size());
      checkAddress(*title);
    }
  }
  // The body itself as a title: bytes the variable decoding would never give.
  checkAddress(body);
  return 0;
}
