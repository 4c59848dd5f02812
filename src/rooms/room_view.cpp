/*
 * Turns clicks on a room's hotspots into open close-ups and back again. Entering frame 1 resets
 * the hotspots, then clipFun1 either reopens the close-up that MyVar records or arms each hotspot
 * by its rule. A click on an armed one reaches pressed, which marks it with `select` and, 10 ms
 * later, records its number and shows its frame 2. endFun undoes this and runs clipFun1 again, so
 * the rules are read afresh after a close-up. MoveFun1 has to run first, because the other steps
 * use the `num` and `ind` it stores.
 */
#include "rooms/room_view.h"

#include <cmath>

#include <string>

#include "rooms/content.h"
#include "art/answers.h"
#include "services/game_context.h"
#include "state/my_var.h"

namespace velmora {

using rt::PointerType;

namespace {

// Shared by the refusal listeners of all hotspots, so clipFun1 can remove an earlier refusal by
// key before it judges the hotspot anew.
const rt::ListenerKey kRefusedKey = rt::ListenerKey::named(nullptr, "rooms.refused");

// A hotspot that does not open says what holds it at a press in the room
// view (the root's answer layer adds its ripple, as for any press on nothing).
void refuseWith(rt::Clip& h, const char* answer) {
  h.on(PointerType::Down).connect(kRefusedKey, [&h, answer](const rt::PointerEvent& e) {
    if (h.currentFrame() != 1) return;
    if (AnswerLayer* answers = answersOf(h)) answers->shut(e.stage, answer);
  });
}

}  // namespace

RoomView::RoomView(rt::Timeline t, std::vector<HotspotRule> rules, std::vector<RoomPickUp> pickUps)
    : Clip(std::move(t)), rules_(std::move(rules)), pickUps_(std::move(pickUps)) {}

rt::Clip* RoomView::hotspot(int k) const { return child(rt::numberedName("m", k)); }

// Gives connect and disconnect the same member pointer for a hotspot. `k` is 1-based and must lie
// in 1 to 5: 3 reads index 2, m3_fun1.
RoomView::Handler RoomView::handlerOf(int k) {
  static constexpr Handler kHandlers[] = {&RoomView::m1_fun1, &RoomView::m2_fun1, &RoomView::m3_fun1,
                                          &RoomView::m4_fun1, &RoomView::m5_fun1};
  return kHandlers[k - 1];
}

// A tap in the room that nothing answered, neither with a sound (since its
// press) nor by showing the hand over it, gets the soft tap.
void RoomView::listenForIdleTaps() {
  const rt::ListenerKey key = rt::ListenerKey::named(this, "idleTap");
  on(PointerType::Down).connect(key, [this](const rt::PointerEvent&) {
    if (rooms::RootCalls* root = rooms::rootOf(*this)) pressedAt_ = root->clock().now();
  });
  on(PointerType::Click).connect(key, [this](const rt::PointerEvent& e) {
    SoundBoard* board = soundOf(*this);
    // A sound at or after the press counts as an answer: pressed at 500, played at 520, no soft
    // tap.
    if (!board || board->lastPlayed() >= pressedAt_) return;
    for (const rt::Clip* c = e.target; c && c != this; c = c->parent()) {
      if (c->handCursor) return;
    }
    board->play(Sfx::TapSoft);
  });
}

void RoomView::setup() {
  listenForIdleTaps();
  addFrameScript(1, [this] {
    stop();
    // This order matters: MoveFun1 sends every hotspot to frame 1, so running it after clipFun1
    // would shut a close-up just reopened from the save.
    MoveFun1();
    clipFun1();
    setUpPickUps();
  });
}

void RoomView::MoveFun1() {
  for (int k = 1; k <= hotspotCount(); ++k) {
    rt::Clip* h = hotspot(k);
    if (!h) continue;
    h->gotoAndStop(1);
    h->select = false;
    h->num = k;
    h->ind = childIndex(h);
  }
}

void RoomView::clipFun1() {
  // The open close-up as a hotspot number; anything that is not a whole
  // number of a hotspot this view has (a damaged save) reopens nothing.
  const double saved = MyVar::TopCount;
  // With five hotspots, 3 passes, while 2.5, 6 and NaN all give 0. The range is checked before the
  // cast because converting NaN or a huge double to int is undefined.
  const bool whole = std::isfinite(saved) && saved >= 1 && saved <= hotspotCount() && saved == std::floor(saved);
  const int open = whole ? static_cast<int>(saved) : 0;
  if (saved != 0 && (open == 0 || !hotspot(open))) {
    MyVar::TopCount = 0;
    MyVar::HitClip = false;
  }
  if (open >= 1 && hotspot(open)) {
    rooms::showArrows(*this, false);
    rooms::showRoomBack(*this, true);
    MyVar::HitClip = true;
    rt::Clip* h = hotspot(open);
    h->gotoAndStop(2);
    bringToFront(h);
    return;
  }
  for (int k = 1; k <= hotspotCount(); ++k) {
    rt::Clip* h = hotspot(k);
    if (!h) continue;
    const HotspotRule& rule = rules_[k - 1];
    h->on(PointerType::Down).disconnect(kRefusedKey);
    // `done` outranks `gate`, so a finished hotspot stays shut even while its gate holds.
    if (rule.done && rule.done()) {
      h->handCursor = false;
      refuseWith(*h, kShutDone);
    } else if (!rule.gate || rule.gate()) {
      h->handCursor = true;
      h->on(PointerType::Click).connect(this, handlerOf(k));
    } else {
      refuseWith(*h, rule.shut);
    }
    h->redraw();  // an armed hotspot shows it
  }
}

void RoomView::m1_fun1(const rt::PointerEvent&) { pressed(1); }
void RoomView::m2_fun1(const rt::PointerEvent&) { pressed(2); }
void RoomView::m3_fun1(const rt::PointerEvent&) { pressed(3); }
void RoomView::m4_fun1(const rt::PointerEvent&) { pressed(4); }
void RoomView::m5_fun1(const rt::PointerEvent&) { pressed(5); }

void RoomView::pressed(int k) {
  rt::Clip* h = hotspot(k);
  if (!h || h->currentFrame() != 1) return;
  // Dropping the handler and locking input keep a second tap from starting another opening during
  // the 10 ms wait.
  h->on(PointerType::Click).disconnect(this, handlerOf(k));
  h->handCursor = false;
  h->redraw();
  rooms::lockInput(*this);
  playSound(*this, Sfx::CloseUpOpen);
  MyVar::HitClip = true;
  h->select = true;
  rooms::after(*this, 10, [this] {
    rooms::unlockInput(*this);
    rooms::showArrows(*this, false);
    rooms::showRoomBack(*this, true);
    setFun();
    setFun1();
  });
}

void RoomView::setFun() {
  for (int k = 1; k <= hotspotCount(); ++k) {
    if (rt::Clip* h = hotspot(k); h && h->select) MyVar::TopCount = h->num;
  }
}

void RoomView::setFun1() {
  for (int k = 1; k <= hotspotCount(); ++k) {
    rt::Clip* h = hotspot(k);
    if (!h || !h->select) continue;
    bringToFront(h);
    h->gotoAndStop(2);
  }
}

void RoomView::endFun() {
  rooms::showArrows(*this, true);
  rooms::showRoomBack(*this, false);
  for (int k = 1; k <= hotspotCount(); ++k) {
    rt::Clip* h = hotspot(k);
    if (!h) continue;
    // Undoes bringToFront, using the index MoveFun1 stored before the hotspot was raised.
    setChildIndex(h, h->ind);
    h->gotoAndStop(1);
  }
  for (int k = 1; k <= hotspotCount(); ++k) {
    // A mark left set would make the next setFun1 open this hotspot along with the new one.
    if (rt::Clip* h = hotspot(k)) h->select = false;
  }
  MyVar::HitClip = false;
  // Must be 0 before clipFun1 runs, or it would reopen the close-up being closed.
  MyVar::TopCount = 0;
  clipFun1();
}

void RoomView::setUpPickUps() {
  for (const RoomPickUp& p : pickUps_) rooms::armPickUp(child(p.name), *p.taken, p.item, MyVar::box_taken);
}

// The search starts at the parent, so a RoomView passed in does not find itself.
RoomView* roomViewOf(const rt::Clip& c) {
  for (rt::Clip* p = c.parent(); p; p = p->parent()) {
    if (auto* view = dynamic_cast<RoomView*>(p)) return view;
  }
  return nullptr;
}

}  // namespace velmora
