#pragma once
// Floating-point std::to_chars and std::from_chars for the browser build:
// the libc++ of Emscripten 3.1.6 has only the integer ones. The browser
// build includes this header before every source file (cmake/Web.cmake);
// no other build sees it.
//
// to_chars writes the shortest "%g" form that reads back to the same
// double; from_chars reads what strtod reads, less what from_chars refuses
// (leading spaces, a '+' sign, hexadecimal).
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value) {
  char buf[40];
  int n = 0;
  for (int precision = 1; precision <= 17; ++precision) {
    n = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  if (n <= 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  const char* s = text.c_str();
  const char* digits = s[0] == '-' ? s + 1 : s;
  const bool refused = text.empty() || digits[0] == '+' || digits[0] == '-' || std::isspace(static_cast<unsigned char>(digits[0])) ||
                       (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
  if (refused) return {first, errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(s, &end);
  if (end == s) return {first, errc::invalid_argument};
  const char* stop = first + (end - s);
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = d;
  return {stop, errc()};
}

}  // namespace std

#endif
