/*
 * Switches a view between its small picture on frame 1 and its further zoom on frame 2, handing
 * the back button over between the room frame and the zoom. It also supplies the invisible areas
 * that taps and drops are tested against.
 */
#include "rooms/zoom_view.h"

#include "rooms/content.h"
#include "rooms/room_frame.h"
#include "art/art.h"
#include "services/game_context.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {
const rt::ListenerKey kZoomKey = rt::ListenerKey::named(nullptr, "rooms.zoom");
}  // namespace

void TapArea::drawFrame(int, rt::Drawing& d) {
  // Transparent over the view, with a magnifier badge in its corner.
  d.rect(area_, Color::rgb(0xffffff, 0.0));
  if (!magnifier_) return;
  const rt::Point c{area_.right() - 16, area_.y + 16};
  d.circle(c, 15, Color::rgb(0x000000, 0.45), rt::Stroke{art::kSnow, 1.5});
  d.circle({c.x - 2, c.y - 2}, 6.5, std::nullopt, rt::Stroke{art::kSnow, 2.5});
  d.line({{c.x + 3, c.y + 3}, {c.x + 9, c.y + 9}}, rt::Stroke{art::kSnow, 3});
}

// Nothing shows, but the rectangle gives the clip its bounds.
void DropArea::drawFrame(int, rt::Drawing& d) { d.rect(area_, Color::rgb(0xffffff, 0.0)); }

rt::Timeline& ZoomView::placeControls(rt::Timeline& t, Rect area) {
  // Each control exists on one frame only and is made anew on arrival there, so it must be armed
  // again each time.
  t.place("cc", rt::factoryOf<TapArea>(area), 1, 1);
  t.place<BackButton>("Down_btn", 2, 2, {.x = BackButton::kX, .y = BackButton::kY});
  return t;
}

void ZoomView::armTapArea() {
  rt::Clip* cc = child("cc");
  if (!cc) return;
  cc->handCursor = true;
  cc->on(rt::PointerType::Click).connect(kZoomKey, [this](const rt::PointerEvent&) {
    rooms::showRoomBack(*this, false);
    playSound(*this, Sfx::CloseUpOpen);
    // Comes last because it removes `cc`, the clip whose click is being handled.
    gotoAndStop(2);
  });
}

void ZoomView::armBackButton() {
  rt::Clip* back = child("Down_btn");
  if (!back) return;
  back->handCursor = true;
  back->on(rt::PointerType::Click).connect(kZoomKey, [this](const rt::PointerEvent&) {
    rooms::showRoomBack(*this, true);
    playSound(*this, Sfx::CloseUpClose);
    gotoAndStop(1);
  });
}

rt::Timeline& placeDropArea(rt::Timeline& t, Rect area) {
  // Reads t.frames now, so the frame count must be set before this call.
  t.place("hit", rt::factoryOf<DropArea>(area), 1, t.frames,
          {.visible = false});
  return t;
}

}  // namespace velmora
