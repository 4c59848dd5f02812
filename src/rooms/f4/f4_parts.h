#pragma once
// Small pieces the close-ups of scene "f4" share: arming a control for a
// click, and where the deeper views' back buttons stand.
#include <functional>

#include "rooms/room_art.h"
#include "rooms/room_frame.h"
#include "runtime/clip.h"

namespace velmora::f4 {

// Arms `control` (a back button or a tap area) for a click running `fn`:
// hand cursor, and the handler under `key`; a missing child is left alone.
void armClick(rt::Clip* control, const char* key, std::function<void()> fn);

// Where every back button of the deeper views stands.
inline constexpr rt::Placement kBackAt{.x = BackButton::kX, .y = BackButton::kY};

}  // namespace velmora::f4
