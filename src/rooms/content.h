#pragma once
// The conventions every scripted content clip of the rooms follows, as
// reusable pieces:
//
// - pick-up: a child named after its item, paired with a `_taken` flag and
//   an item id; hidden once taken, otherwise armed for a click that sets the
//   flag, disarms and hides it and puts the item in the bar;
// - counted pick-up: a piece of a stacked item with a 0/1 flag, armed for
//   pointer down; the first piece brings the stack into the bar, later ones
//   raise its count;
// - rest frame: the frame labelled "a3" where a clip stops after its reward
//   animation, and where its frame-1 script sends it once its flag is set;
// - timed animation: frames that engage the input lock on their first
//   animated frame (and start the animation's sound) and release it on
//   their release frame, then stop;
// - sounds: a pick-up, a counted piece, a zoom view and a dial lock play
//   theirs by themselves; any other clip calls playSound (services/game_context.h).
// - zoom view and drop box: zoom_view.h (ZoomView, and placeDropArea for
//   a drop box's `hit`); dial locks: dial_lock.h.
#include <functional>
#include <optional>
#include <string>

#include "rooms/root_calls.h"
#include "runtime/clip.h"
#include "runtime/scheduler.h"
#include "sound/sound_names.h"
#include "runtime/words.h"

namespace velmora {

class RoomFrame;

namespace rooms {

inline constexpr const char* kRestLabel = "a3";

// ---- reaching the shell and the room frame ----
void lockInput(const rt::Clip& c);    // DisabledFunc of the root
void unlockInput(const rt::Clip& c);  // EnabledFunc of the root
// The room frame (`dor1` .. `dor5`) that holds `c`; null outside one.
RoomFrame* roomFrameOf(const rt::Clip& c);
// Shows or hides the room frame's close-up back button.
void showRoomBack(const rt::Clip& c, bool shown);
// Shows or hides the root's `Right_btn`, `Left_btn` and `Up_btn`.
void showArrows(const rt::Clip& c, bool shown);
// A one-shot delay on the root's clock for work on `target`: it runs only
// while `target` still exists and is on the stage (see rt::guardedBy), so
// name the clip the work touches. Returns the timer, 0 when `target` is not
// under the root.
rt::TimerId after(rt::Clip& target, double ms, std::function<void()> fn);

// ---- pick-ups ----
// Arms `piece` (a child named after its item) for a click, or hides it when
// `taken` is already set. `armed` false leaves it visible, and a press on it
// answers kPickUpNotYet. On the
// click: `taken` = true, no hand cursor, hidden, handler removed, the
// pick-up sound, then `beforeTake` (when given), then the item goes into
// the bar.
inline constexpr const char* kPickUpNotYet = rt::textKey("answer.not_loose");
void armPickUp(rt::Clip* piece, bool& taken, int item, bool armed = true, std::function<void()> beforeTake = {});
// As armPickUp, for a piece of the counted item `item`, armed for pointer
// down; `flag` is the piece's own 0/1 flag.
void armCountedPiece(rt::Clip* piece, double& flag, int item);
// Takes a piece off the handlers armPickUp / armCountedPiece gave it.
void disarmPiece(rt::Clip* piece);

// ---- rest frame ----
// Sends `c` to its rest frame "a3" and stops there when `solved`; true if it did.
bool restIfSolved(rt::Clip& c, bool solved);

// ---- timed animation ----
struct TimedSpan {
  int lock = 2;      // first animated frame: engages the input lock
  std::optional<Sfx> sound;  // played on the lock frame, as the animation starts
  int release = 0;   // lifts the lock
  int rest = 0;      // stops; 0 when the release frame stops itself
  std::function<void()> onLock;     // more work on the lock frame
  std::function<void()> onRelease;  // more work on the release frame, after the release
  std::function<void()> onRest;     // more work on the rest frame, after the stop
};
// Registers the span's frame scripts on `c` (call from setup()).
void addTimedSpan(rt::Clip& c, TimedSpan span);

// Progress 0..1 of `frame` through from..to, for drawing animation frames.
double progress(int frame, int from, int to);
// An ease in and out of 0..1 (smoothstep), for motion that starts and
// settles gently.
inline double smooth(double t) { return t * t * (3 - 2 * t); }

// A hotspot's inside: its close-up (frame 2) holds the content clip `box`.
rt::Timeline closeUpWith(rt::ClipFactory box);

template <class T, class... A>
rt::ClipFactory make(A... args) {
  return rt::factoryOf<T>(args...);
}

}  // namespace rooms
}  // namespace velmora
