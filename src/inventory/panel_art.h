#pragma once
// The pictures of the examine panel's contents, drawn around the content's
// origin (the middle of the panel's picture area). They reuse the item
// pictures of the bar, so an item looks the same everywhere.
#include <string>
#include <vector>

#include "art/item_art.h"
#include "runtime/drawing.h"

namespace velmora::panelart {

using rt::Color;
using rt::Point;

inline constexpr double kBig = 190;    // the examined item, waiting
inline constexpr double kOffer = 84;   // an offered item at rest
inline constexpr double kHalf = 95;    // half the side of the picture area

// The hints are words to show, already in the language in use.
// Waiting for a tap: the item (large, centred unless told), a pulsing
// "TAP" badge at its lower right and `hint`.
void waitingForTap(rt::Drawing& d, int item, const std::string& hint, int frame, Point at = {}, double size = kBig);
// Waiting for an item: the item large inside a dashed ring with a socket
// badge and `hint`.
void waitingForItem(rt::Drawing& d, int item, const std::string& hint);
// An opening at progress t (0..1): the item shakes, then a burst of `glow`
// light, the item settles to the left and the offered items rise out of it
// towards `offerAt`. `opener`, when not 0, sinks into the item first. From
// the burst on the item shows `opened` (the flask poured out, say).
void opening(rt::Drawing& d, int item, int opener, Color glow, const std::vector<int>& offers,
             const std::vector<Point>& offerAt, double t, art::Look opened = art::Look::Usual);
// At rest: the opened item (in its `look`) to the left in its glow and
// `hint` below; the offered items, to its right, are the content's children.
void rested(rt::Drawing& d, int item, Color glow, const std::string& hint, art::Look look = art::Look::Usual);

// The hint line under a content; none for an empty text.
void hint(rt::Drawing& d, const std::string& text);

}  // namespace velmora::panelart
