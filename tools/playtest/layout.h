#pragma once
// Checks of a screen's layout as a new player meets it, on the stage's own
// draw stream and hit testing:
// - no control takes a tap inside the banner's rectangle while it shows;
// - no label's text overlaps another label or a control other than its own;
// - every label is readable: its colour against the pixels behind it has a
//   contrast ratio (WCAG's) of at least 4.5:1, and nothing drawn after it
//   covers it.
// Labels under a layer over the whole canvas (the pause overlay, the ad
// break's card) belong to no screen the player reads, and are left out.
#include <optional>
#include <string>
#include <vector>

#include "runtime/color.h"
#include "runtime/geom.h"
#include "runtime/stage.h"

namespace velmora::playtest {

inline constexpr double kMinContrast = 4.5;

// WCAG's contrast ratio of two opaque colours: 1 (the same) to 21 (black on
// white). Alpha is not looked at.
double contrastRatio(rt::Color a, rt::Color b);

// The problems found on the stage as it stands, one line each; none when the
// screen is clear. `banner` is the banner's rectangle while one shows.
std::vector<std::string> layoutProblems(const rt::Stage& stage, std::optional<rt::Rect> banner);

}  // namespace velmora::playtest
