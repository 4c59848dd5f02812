#pragma once
// Breaking a text into the lines a box of some width shows, in any of the
// game's languages. Pure: the width of a piece of text comes from the
// caller's measure, so the renderer breaks with its real font and tests with
// a fake one.
//
// - "\n" always breaks.
// - A space is a break opportunity; the spaces at a break are dropped.
// - Between two CJK characters (Han, Hiragana, Katakana, CJK punctuation,
//   fullwidth forms) is a break opportunity, except before closing
//   punctuation ("。", "、", "」", "ー", small kana, ...) and after opening
//   punctuation ("「", "（", ...). Korean breaks at spaces, like Latin.
// - A part with no opportunity that is wider than the box is broken between
//   UTF-8 code points as a last resort (never inside one), at least one code
//   point a line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::rt {

// The width of a piece of text, in the units of the box's width.
using MeasureText = std::function<double(std::string_view)>;

// The lines `text` shows in a box `maxWidth` wide, top to bottom. A line
// that fits whole is kept as it stands (with its own spaces).
std::vector<std::string> breakLines(std::string_view text, double maxWidth, const MeasureText& measure);

// The parts of `text` that no break may split (a word; a CJK character with
// the punctuation that holds to it), in order, without the spaces between
// them. A part wider than the box can only be shown by breaking a word.
std::vector<std::string_view> unbreakableParts(std::string_view text);

// The code points of a UTF-8 text; a byte that starts no valid sequence
// reads as U+FFFD.
std::u32string codePoints(std::string_view text);

}  // namespace velmora::rt
