#pragma once
// The room views: a scene's room with four or five hotspots `m1` .. `m5`.
// Pressing an enabled hotspot opens its close-up (the hotspot goes to its
// frame 2, in front of everything else in the view); the room frame's back
// button closes it. Which hotspots open is worked out from MyVar by a table,
// and the number of the open close-up is kept in MyVar (`TopCount`,
// `HitClip`) so that a game saved with a close-up open reopens it.
//
// The five room views differ only in their hotspots, their enabling table
// and their room-level pick-ups; each is a RoomView made from those.
#include <vector>

#include "runtime/clip.h"
#include "runtime/scheduler.h"
#include "runtime/words.h"

namespace velmora {

// What a shut hotspot answers a tap with (catalog keys), by what holds it
// shut.
inline constexpr const char* kShutLocked = rt::textKey("answer.locked");    // a lock
inline constexpr const char* kShutNotYet = rt::textKey("answer.not_yet");   // a lid, door or cover
inline constexpr const char* kShutMissing = rt::textKey("answer.missing");  // waits for a thing put in place
inline constexpr const char* kShutDone = rt::textKey("answer.done");        // closed for good

// One row of a room view's enabling table: hotspot K is closed for good
// once `done` holds, otherwise it opens while `gate` holds (null: always);
// while its gate does not hold, a tap on it answers `shut` (a catalog key).
struct HotspotRule {
  bool (*done)() = nullptr;
  bool (*gate)() = nullptr;
  const char* shut = kShutNotYet;
};

// An item lying in the room view itself, offered once `box_taken` holds.
struct RoomPickUp {
  const char* name;  // the child's instance name
  bool* taken;       // its `_taken` flag
  int item;          // its item id
};

class RoomView : public rt::Clip {
 public:
  // `t` places the hotspots `m1` .. `mN` (N = rules.size()) and the rest of
  // the view's children.
  RoomView(rt::Timeline t, std::vector<HotspotRule> rules, std::vector<RoomPickUp> pickUps = {});

  int hotspotCount() const { return static_cast<int>(rules_.size()); }
  // Hotspot K (1-based); null when the view has no such child.
  rt::Clip* hotspot(int k) const;

  // Every hotspot to frame 1, with `select`, `num` and `ind` set.
  void MoveFun1();
  // Re-evaluates the hotspots from MyVar, or reopens the saved close-up.
  void clipFun1();
  // The hotspot handlers: open that hotspot's close-up.
  void m1_fun1(const rt::PointerEvent& e);
  void m2_fun1(const rt::PointerEvent& e);
  void m3_fun1(const rt::PointerEvent& e);
  void m4_fun1(const rt::PointerEvent& e);
  void m5_fun1(const rt::PointerEvent& e);
  // Records the selected hotspot's number in `TopCount`.
  void setFun();
  // Brings the selected hotspot to the front at its frame 2.
  void setFun1();
  // Closes the open close-up.
  void endFun();

 protected:
  void setup() override;

 private:
  using Handler = void (RoomView::*)(const rt::PointerEvent&);
  static Handler handlerOf(int k);
  void pressed(int k);
  void setUpPickUps();
  void listenForIdleTaps();

  std::vector<HotspotRule> rules_;
  std::vector<RoomPickUp> pickUps_;
  rt::Micros pressedAt_ = 0;  // the last press in the view, on the clock
};

// The room view that holds `c` (its nearest RoomView ancestor); null outside one.
RoomView* roomViewOf(const rt::Clip& c);

}  // namespace velmora
