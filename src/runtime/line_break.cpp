#include "line_break.h"

#include <algorithm>
#include <cmath>

namespace velmora::rt {

namespace {

// One code point of a text: where its bytes start and end. A byte that
// starts no valid sequence stands for itself, one byte long.
struct CodePoint {
  char32_t value;
  std::size_t begin, end;
};

std::vector<CodePoint> decode(std::string_view s) {
  std::vector<CodePoint> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t v = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c >> 6) == 0x2;
      v = (v << 6) | (c & 0x3F);
    }
    if (!ok) n = 1, v = 0xFFFD;
    out.push_back({v, i, i + n});
    i += n;
  }
  return out;
}

bool isSpace(char32_t c) { return c == U' '; }

// Han, kana and the punctuation and forms set among them; not Hangul.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x312F) || (c >= 0x3190 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Quotation marks, ellipses and dashes that CJK text sets among its own
// characters: between them and a CJK character a line may break (their own
// side permitting), though next to Latin letters they hold on.
bool isCjkPunctuation(char32_t c) {
  return c == U'‘' || c == U'’' || c == U'“' || c == U'”' || c == U'…' || c == U'‥' || c == U'—' || c == U'―';
}

// What may not start a line: closing brackets and quotes, stops and commas,
// the prolonged sound mark, iteration marks and small kana.
bool noBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．：；？！‼⁇⁈⁉・゛゜ヽヾゝゞ々〻ー）〕］｝〉》」』】〙〗〟’”｠‐゠–〜～"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
      U"｡｣､･ｰｧｨｩｪｫｬｭｮｯ％…‥";
  return kClosing.find(c) != std::u32string_view::npos || (c >= 0x31F0 && c <= 0x31FF);
}

// What may not end a line: opening brackets and quotes.
bool noBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（〔［｛〈《「『【〘〖〝‘“｟｢";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool cjkBreakBetween(char32_t a, char32_t b) {
  const bool wideA = isCjk(a) || isCjkPunctuation(a), wideB = isCjk(b) || isCjkPunctuation(b);
  if (!wideA || !wideB || (!isCjk(a) && !isCjk(b))) return false;
  // "……" and "——" are one mark.
  if (a == b && isCjkPunctuation(a)) return false;
  return !noBreakBefore(b) && !noBreakAfter(a);
}

// A place a line may end, in bytes of the paragraph: the line ends at
// `lineEnd` and the next begins at `nextStart` (after the spaces dropped).
struct Opportunity {
  std::size_t lineEnd, nextStart;
};

// The break opportunities inside one paragraph (a text without "\n"), in
// order; never at its very start or end.
std::vector<Opportunity> opportunities(const std::vector<CodePoint>& cps) {
  std::vector<Opportunity> out;
  for (std::size_t i = 1; i < cps.size(); ++i) {
    if (isSpace(cps[i].value)) {
      std::size_t j = i;
      while (j < cps.size() && isSpace(cps[j].value)) ++j;
      // Spaces that lead the paragraph or trail it are no break.
      if (j < cps.size() && !isSpace(cps[i - 1].value)) out.push_back({cps[i].begin, cps[j].begin});
      i = j;
    } else if (!isSpace(cps[i - 1].value) && cjkBreakBetween(cps[i - 1].value, cps[i].value)) {
      out.push_back({cps[i].begin, cps[i].begin});
    }
  }
  return out;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void breakParagraph(std::string_view para, double maxWidth, const MeasureText& measure,
                    std::vector<std::string>& lines) {
  if (measure(para) <= maxWidth) {
    lines.emplace_back(para);
    return;
  }
  const std::vector<CodePoint> cps = decode(para);
  const std::vector<Opportunity> ops = opportunities(cps);
  std::size_t start = 0, next = 0;  // next: the first opportunity past `start`
  while (true) {
    while (next < ops.size() && ops[next].lineEnd <= start) ++next;
    std::string_view rest = para.substr(start);
    if (measure(trimRight(rest)) <= maxWidth) {
      lines.emplace_back(rest);
      return;
    }
    // The furthest opportunity whose line still fits.
    std::size_t fit = next;
    while (fit < ops.size() && measure(para.substr(start, ops[fit].lineEnd - start)) <= maxWidth) ++fit;
    if (fit > next) {
      const Opportunity& at = ops[fit - 1];
      lines.emplace_back(para.substr(start, at.lineEnd - start));
      start = at.nextStart;
      continue;
    }
    // Even the first part is too wide: as many of its code points as fit,
    // and at least one.
    const std::size_t partEnd = next < ops.size() ? ops[next].lineEnd : trimRight(para).size();
    auto cp = std::lower_bound(cps.begin(), cps.end(), start, [](const CodePoint& c, std::size_t at) {
      return c.begin < at;
    });
    std::size_t end = cp->end;
    for (++cp; cp != cps.end() && cp->end <= partEnd; ++cp) {
      if (measure(para.substr(start, cp->end - start)) > maxWidth) break;
      end = cp->end;
    }
    lines.emplace_back(para.substr(start, end - start));
    start = end;
    if (end == partEnd && next < ops.size()) start = ops[next].nextStart;
    if (start >= para.size()) return;
  }
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, double maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  const bool wrap = maxWidth > 0 && std::isfinite(maxWidth);
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    std::string_view para = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (wrap) {
      breakParagraph(para, maxWidth, measure, lines);
    } else {
      lines.emplace_back(para);
    }
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return lines;
}

std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (const CodePoint& c : decode(text)) out.push_back(c.value);
  return out;
}

std::vector<std::string_view> unbreakableParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    std::string_view para = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    std::size_t lead = para.find_first_not_of(' ');
    if (lead != std::string_view::npos) {
      const std::vector<CodePoint> cps = decode(para);
      std::size_t start = lead;
      for (const Opportunity& op : opportunities(cps)) {
        if (op.lineEnd > start) parts.push_back(para.substr(start, op.lineEnd - start));
        start = op.nextStart;
      }
      std::string_view last = trimRight(para.substr(start));
      if (!last.empty()) parts.push_back(last);
    }
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return parts;
}

}  // namespace velmora::rt
