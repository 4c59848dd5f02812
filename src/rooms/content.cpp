/*
 * Lets room clips act on the shell around them and share pick-up and animation behaviour. Input
 * locking, arrows and delays go through the root found from the clip, and do nothing when there is
 * none. Pick-ups hang a handler on a piece that writes to the caller's own flag, so arming again
 * after the flag is set hides the piece instead. Timed animations are frame scripts that lock
 * input on one frame and unlock it on a later one.
 */
#include "rooms/content.h"

#include <algorithm>

#include "rooms/room_frame.h"
#include "art/answers.h"
#include "runtime/guard.h"
#include "services/game_context.h"

namespace velmora::rooms {

namespace {
// Shared by both arming functions, so disarmPiece can remove the handlers of either without
// knowing which one ran.
const rt::ListenerKey kPickKey = rt::ListenerKey::named(nullptr, "rooms.pickUp");
}  // namespace

void lockInput(const rt::Clip& c) {
  if (RootCalls* root = rootOf(c)) root->lockInput();
}

void unlockInput(const rt::Clip& c) {
  if (RootCalls* root = rootOf(c)) root->unlockInput();
}

RoomFrame* roomFrameOf(const rt::Clip& c) {
  // The search starts at the parent, so a RoomFrame passed in does not find itself.
  for (rt::Clip* p = c.parent(); p; p = p->parent()) {
    if (auto* frame = dynamic_cast<RoomFrame*>(p)) return frame;
  }
  return nullptr;
}

void showRoomBack(const rt::Clip& c, bool shown) {
  if (RoomFrame* frame = roomFrameOf(c)) {
    if (rt::Clip* back = frame->child("Down_btn")) back->visible = shown;
  }
}

void showArrows(const rt::Clip& c, bool shown) {
  if (!rootOf(c)) return;
  for (const char* name : {"Right_btn", "Left_btn", "Up_btn"}) {
    if (rt::Clip* arrow = c.treeTop().child(name)) arrow->visible = shown;
  }
}

rt::TimerId after(rt::Clip& target, double ms, std::function<void()> fn) {
  RootCalls* root = rootOf(target);
  if (!root) return 0;
  return root->clock().after(ms, rt::guardedBy(target, std::move(fn)));
}

// The click handler keeps a reference to `taken`, so the flag must outlive the connection.
void armPickUp(rt::Clip* piece, bool& taken, int item, bool armed, std::function<void()> beforeTake) {
  if (!piece) return;
  if (taken) {
    piece->visible = false;
    return;
  }
  if (!armed) {
    // Not yet to be taken: a press says so, as a shut hotspot does.
    piece->on(rt::PointerType::Down).connect(kPickKey, [piece](const rt::PointerEvent& e) {
      if (AnswerLayer* answers = answersOf(*piece)) answers->shut(e.stage, kPickUpNotYet);
    });
    return;
  }
  // Drops the "not yet" answer an earlier unarmed call may have left on the press.
  piece->on(rt::PointerType::Down).disconnect(kPickKey);
  piece->handCursor = true;
  piece->redraw();
  piece->on(rt::PointerType::Click).connect(kPickKey, [piece, &taken, item, beforeTake](const rt::PointerEvent&) {
    taken = true;
    piece->handCursor = false;
    piece->visible = false;
    piece->on(rt::PointerType::Click).disconnect(kPickKey);
    // Holds the piece through the calls below, which still use it even if `beforeTake` takes it
    // out of the tree.
    rt::ClipPtr hold = piece->self();
    playSound(*piece, Sfx::PickUp);
    if (beforeTake) beforeTake();
    takeItem(*piece, item);
  });
}

void armCountedPiece(rt::Clip* piece, double& flag, int item) {
  if (!piece) return;
  if (flag == 1) {
    piece->visible = false;
    return;
  }
  piece->handCursor = true;
  piece->redraw();
  piece->on(rt::PointerType::Down).connect(kPickKey, [piece, &flag, item](const rt::PointerEvent&) {
    piece->handCursor = false;
    rt::ClipPtr hold = piece->self();
    playSound(*piece, Sfx::CountedPiece);
    takeCountedPiece(*piece, flag, item);
  });
}

void disarmPiece(rt::Clip* piece) {
  if (!piece) return;
  piece->handCursor = false;
  piece->redraw();
  piece->on(rt::PointerType::Click).disconnect(kPickKey);
  piece->on(rt::PointerType::Down).disconnect(kPickKey);
}

bool restIfSolved(rt::Clip& c, bool solved) {
  if (!solved) return false;
  c.gotoAndStop(kRestLabel);
  return true;
}

void addTimedSpan(rt::Clip& c, TimedSpan span) {
  rt::Clip* clip = &c;  // the scripts belong to the clip, so it outlives them
  auto onLock = span.onLock;
  auto sound = span.sound;
  c.addFrameScript(span.lock, [clip, onLock, sound] {
    lockInput(*clip);
    if (sound) playSound(*clip, *sound);
    if (onLock) onLock();
  });
  // With release 20 and rest 0 or 20, one script unlocks, stops, then runs onRelease and onRest.
  // With rest 25, input returns at 20 while the clip plays on to stop at 25.
  const bool stopsAtRelease = span.rest == 0 || span.rest == span.release;
  auto onRelease = span.onRelease;
  auto onRest = span.onRest;
  c.addFrameScript(span.release, [clip, onRelease, onRest, stopsAtRelease] {
    unlockInput(*clip);
    if (stopsAtRelease) clip->stop();
    if (onRelease) onRelease();
    if (stopsAtRelease && onRest) onRest();
  });
  if (!stopsAtRelease) {
    c.addFrameScript(span.rest, [clip, onRest] {
      clip->stop();
      if (onRest) onRest();
    });
  }
}

double progress(int frame, int from, int to) {
  // An empty or reversed range would divide by zero or run backwards, so it becomes a step at
  // `to`. Otherwise frame 12 in 10..20 gives 0.2, and frame 5 is clamped to 0.
  if (to <= from) return frame >= to ? 1.0 : 0.0;
  return std::clamp(double(frame - from) / double(to - from), 0.0, 1.0);
}

rt::Timeline closeUpWith(rt::ClipFactory box) {
  rt::Timeline t;
  t.frames = 2;
  t.place("box", std::move(box), 2, 2);
  return t;
}

}  // namespace velmora::rooms
