#include "rooms/room_frame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "rooms/content.h"
#include "rooms/room_view.h"
#include "art/art.h"
#include "runtime/text_measure.h"
#include "runtime/words.h"
#include "services/game_context.h"

namespace velmora {

using rt::Color;
using rt::Rect;

void BackButton::drawFrame(int, rt::Drawing& d) {
  // A wide pill with a curved "go back" arrow and the word, hard to miss.
  // A word wider than the pill's room for it widens the pill: to the right
  // up to the banner's edge, then to the left up to the bar; a word wider
  // still is set smaller.
  const std::string& word = rt::tr("rooms.back");
  const double grow = std::clamp(std::ceil(rt::textWidth(word, kWordSize, true)) - kWordW, 0.0, kGrowRight + kGrowLeft);
  const double right = std::min(grow, kGrowRight), left = grow - right;
  d.roundRect(Rect::of(-62 - left, -22, 124 + grow, 50), 24, Color::rgb(0x000000, 0.35));
  d.roundRect(Rect::of(-64 - left, -26, 128 + grow, 50), 24, Color::rgb(0x1d2a44, 0.92), rt::Stroke{art::kSnow, 2.5});
  std::vector<rt::Point> arrow{{-46, 0}, {-32, -12}, {-32, -5}, {-18, -5}, {-18, 5}, {-32, 5}, {-32, 12}};
  for (rt::Point& p : arrow) p.x -= left;
  d.polygon(std::move(arrow), art::kGold);
  d.text(word, Rect::of(-12 - left, -15, kWordW + grow, 30), kWordSize, art::kSnow, rt::TextAlign::Left, true, true);
}

namespace {
rt::Timeline frameTimeline(rt::ClipFactory view) {
  rt::Timeline t;
  t.place("dor", std::move(view), 1, 1);
  t.place<BackButton>("Down_btn", 1, 1, {.x = BackButton::kX, .y = BackButton::kY, .visible = false});
  return t;
}
}  // namespace

RoomFrame::RoomFrame(rt::ClipFactory view) : Clip(frameTimeline(std::move(view))) {}

RoomView* RoomFrame::view() const { return childAs<RoomView>("dor"); }

void RoomFrame::setup() {
  addFrameScript(1, [this] {
    stop();
    rt::Clip* back = child("Down_btn");
    if (!back) return;
    back->visible = false;
    back->handCursor = true;
    back->on(rt::PointerType::Click).connect(this, &RoomFrame::backPressed);
  });
}

void RoomFrame::backPressed(const rt::PointerEvent&) {
  rooms::after(*this, 10, [this] {
    rt::Clip* back = child("Down_btn");
    // Hidden meanwhile: an animation that keeps the player in the close-up
    // (the escape) has taken over, and the press is void.
    if (!back || !back->visible) return;
    back->visible = false;
    playSound(*this, Sfx::CloseUpClose);
    if (RoomView* v = view()) v->endFun();
  });
}

}  // namespace velmora
