#pragma once
// How wide a line of text is drawn, for art that grows with its words: a
// pill around a label, a band under a hint line. In the units the text is
// drawn in, at `size`, in the face the language in use sets it in. The
// platform that draws text installs its own measure, so that the art and
// the words agree; where none is installed (tests that draw nothing) an
// estimate by the number of characters stands in.
#include <functional>
#include <string_view>

namespace velmora::rt {

using TextMeasure = std::function<double(std::string_view text, double size, bool bold)>;

// Makes `measure` the process's; an empty one brings the estimate back.
void setTextMeasure(TextMeasure measure);

// The width of `text` as one line (a "\n" in it is not a break here).
double textWidth(std::string_view text, double size, bool bold = false);

}  // namespace velmora::rt
