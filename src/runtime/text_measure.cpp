#include "text_measure.h"

#include "line_break.h"

namespace velmora::rt {

namespace {

TextMeasure& installed() {
  static TextMeasure measure;
  return measure;
}

// About the width of a character of the game's faces: a Latin or Cyrillic
// letter is a little over half its size, a CJK character its whole size.
double estimate(std::string_view text, double size, bool bold) {
  double ems = 0;
  for (char32_t c : codePoints(text)) ems += c >= 0x2E80 && c <= 0xFFEF ? 1.0 : bold ? 0.65 : 0.58;
  return ems * size;
}

}  // namespace

void setTextMeasure(TextMeasure measure) { installed() = std::move(measure); }

double textWidth(std::string_view text, double size, bool bold) {
  if (text.empty() || !(size > 0)) return 0;
  return installed() ? installed()(text, size, bold) : estimate(text, size, bold);
}

}  // namespace velmora::rt
