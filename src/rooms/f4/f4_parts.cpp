#include "rooms/f4/f4_parts.h"

#include "rooms/zoom_view.h"
#include "shell/art.h"

namespace velmora::f4 {

using rt::Color;
using rt::Rect;

void hintLine(rt::Drawing& d, const char* text, double y) { rooms::drawHintLine(d, text, y); }

rt::ClipFactory tapArea(Rect r, bool magnifier) {
  return [r, magnifier] { return rt::ClipPtr(rt::Clip::create<TapArea>(r, magnifier)); };
}

void armClick(rt::Clip* control, const char* key, std::function<void()> fn) {
  if (!control) return;
  control->handCursor = true;
  control->redraw();
  control->on(rt::PointerType::Click)
      .connect(rt::ListenerKey::named(nullptr, key), [fn = std::move(fn)](const rt::PointerEvent&) { fn(); });
}

}  // namespace velmora::f4
