/*
 * Turns a clip into a button by connecting a click handler under the caller's key; a null control
 * is skipped.
 */
#include "rooms/f4/f4_parts.h"

namespace velmora::f4 {

void armClick(rt::Clip* control, const char* key, std::function<void()> fn) {
  if (!control) return;
  control->handCursor = true;
  control->redraw();
  control->on(rt::PointerType::Click)
      .connect(rt::ListenerKey::named(nullptr, key), [fn = std::move(fn)](const rt::PointerEvent&) { fn(); });
}

}  // namespace velmora::f4
