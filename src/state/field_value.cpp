/*
 * Turns typed values into text and text back into typed values. formatValue chooses the text form
 * from the alternative the variant holds, while parseValue trims the text and chooses a strict
 * helper from the type the caller asks for. The helpers report failure as nullopt, which
 * parseValue passes on together with an error message. No state is kept between calls.
 */
#include "state/field_value.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace velmora::state {

namespace {

// ValueType numbers the alternatives of Value in order.
static_assert(std::is_same_v<std::variant_alternative_t<0, Value>, double>);
static_assert(std::is_same_v<std::variant_alternative_t<1, Value>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<2, Value>, bool>);
static_assert(std::is_same_v<std::variant_alternative_t<3, Value>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<4, Value>, std::vector<std::int32_t>>);

// The result is a view into the caller's characters, so it must not outlive them. Text of blanks
// alone comes back empty.
std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += "\"";
  return out;
}

// Whole of `s` as an int32; nullopt when anything else is in it or it does
// not fit.
std::optional<std::int32_t> toInt(std::string_view s) {
  std::int32_t n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // from_chars stops at the first character it cannot use: "12x" reads 12 and leaves `end` at the
  // x, so the end check is what refuses it. "2147483648" and empty text fail through `ec`.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

std::optional<double> toNumber(std::string_view s) {
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // from_chars also reads "inf" and "nan" as doubles; isfinite keeps them out.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Needs `s` to have a quote at both ends, as parseValue checks. The loop runs strictly between
// them, so a bare pair of quotes gives an empty string.
std::optional<std::string> unquote(std::string_view s, std::string& error) {
  std::string out;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '\\') {
      // In "a\" the backslash is at index 2 and the size is 4, so the closing quote is not taken
      // as the escaped character and the text is refused.
      char next = i + 2 < s.size() ? s[i + 1] : '\0';
      if (next != '"' && next != '\\') {
        error = "a backslash in quoted text must be followed by '\"' or '\\'";
        return std::nullopt;
      }
      out += next;
      ++i;
    } else if (c == '"') {
      error = "a '\"' inside quoted text must be written '\\\"'";
      return std::nullopt;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::vector<std::int32_t>> toIntList(std::string_view s) {
  if (s.size() < 2 || s.front() != '[' || s.back() != ']') return std::nullopt;
  std::string_view inner = trim(s.substr(1, s.size() - 2));
  std::vector<std::int32_t> out;
  // Without this, "[]" would send an empty piece to toInt and be refused.
  if (inner.empty()) return out;
  while (true) {
    std::size_t comma = inner.find(',');
    // With no comma left, substr takes the rest. "1,,2" and "1,2," both produce an empty piece,
    // which toInt refuses.
    auto n = toInt(trim(inner.substr(0, comma)));
    if (!n) return std::nullopt;
    out.push_back(*n);
    if (comma == std::string_view::npos) return out;
    inner.remove_prefix(comma + 1);
  }
}

}  // namespace

std::string_view typeName(ValueType type) {
  switch (type) {
    case ValueType::Number: return "Number";
    case ValueType::Int: return "int";
    case ValueType::Boolean: return "Boolean";
    case ValueType::Text: return "text";
    case ValueType::IntList: return "list of ints";
  }
  return "?";
}

// The variant index is used directly as the enumerator, so reordering either list without the
// other breaks this.
ValueType typeOf(const Value& value) { return static_cast<ValueType>(value.index()); }

std::string formatValue(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::int32_t>) {
          char buf[64];
          auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
          return ec == std::errc() ? std::string(buf, end) : std::string("?");
        } else if constexpr (std::is_same_v<T, std::string>) {
          std::string out = "\"";
          for (char c : v) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
          }
          return out + "\"";
        } else {
          std::string out = "[";
          for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ',';
            out += std::to_string(v[i]);
          }
          return out + "]";
        }
      },
      value);
}

std::optional<Value> parseValue(ValueType type, std::string_view text, std::string& error) {
  std::string_view s = trim(text);
  auto fail = [&](std::string_view expected) -> std::optional<Value> {
    error = quoted(text) + " is not " + std::string(expected);
    return std::nullopt;
  };
  switch (type) {
    case ValueType::Number:
      if (auto d = toNumber(s)) return Value{*d};
      return fail("a finite Number");
    case ValueType::Int:
      if (auto n = toInt(s)) return Value{*n};
      return fail("a 32-bit int");
    case ValueType::Boolean:
      if (s == "true") return Value{true};
      if (s == "false") return Value{false};
      return fail("a Boolean (true or false)");
    case ValueType::Text:
      // A lone quote is both front and back; the size check leaves it to be taken as plain text.
      if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        auto t = unquote(s, error);
        if (!t) return std::nullopt;
        return Value{std::move(*t)};
      }
      return Value{std::string(s)};
    case ValueType::IntList:
      if (auto l = toIntList(s)) return Value{std::move(*l)};
      return fail("a list of ints like [1,2,3]");
  }
  return fail("of a known type");
}

}  // namespace velmora::state
