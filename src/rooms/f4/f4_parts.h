#pragma once
// Small pieces the close-ups of scene "f4" share: the hint line under a
// view, a tap area to place, and arming a control for a click.
#include <functional>

#include "rooms/room_art.h"
#include "rooms/room_frame.h"
#include "runtime/clip.h"

namespace velmora::f4 {

// A line of advice on a dark band, 360 wide, centred; `y` is its top.
void hintLine(rt::Drawing& d, const char* text, double y = rooms::kHintY);

// A tap area `cc..` over `r`, with the magnifier badge when `magnifier`.
rt::ClipFactory tapArea(rt::Rect r, bool magnifier);

// Arms `control` (a back button or a tap area) for a click running `fn`:
// hand cursor, and the handler under `key`; a missing child is left alone.
void armClick(rt::Clip* control, const char* key, std::function<void()> fn);

// Where every back button of the deeper views stands.
inline constexpr rt::Placement kBackAt{.x = BackButton::kX, .y = BackButton::kY};

}  // namespace velmora::f4
