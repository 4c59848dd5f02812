#pragma once
// The close-up contents of scene "f4" besides the door: the number lock of
// `m1`, the tool chest of `m2` with its two stages, and the blue cabinet of
// `m3` with the two views deeper inside it (the projector that takes the
// lens, and the workbench where seven parts make the bot).
#include "rooms/dial_lock.h"
#include "rooms/hotspot.h"
#include "runtime/clip.h"

namespace velmora {

// `m1`: three number dials (frames 1..10 show 0..9), targets 3, 10, 7 (the
// number 296); opens only once `puchi_hit` holds; consumes nothing; sets
// `num296` and gives the round piece `round_2` (item 9).
const DialLockSpec& f4NumberSpec();
class F4NumberLock : public DialLock {
 public:
  F4NumberLock() : DialLock(f4NumberSpec()) {}
};

// `box` of `m2`: the tool chest, a drop box of two stages. Item 33 (the
// screwdriver) at frame 1 sets `tool_hit` and plays 2..27: the four screws
// come out and the panel falls (lock on at 2, off at 26), resting at "a3"
// (27) on a glass pane. Item 15 (the hammer) at "a3" sets `hammer_hit` and
// plays from "a4" (28): the pane is smashed (lock on at 28, off at 61),
// resting at "a5" (62) with the `knife` (item 31) to take.
class F4ToolBox : public rt::Clip {
 public:
  F4ToolBox();
  VELMORA_CLIP_CLASS(F4ToolBox)
  static constexpr int kStage1End = 26, kStage1Rest = 27, kStage2 = 28, kStage2End = 61, kRest = 62;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// Hotspot `m2`: the tool chest on its table. Its room-level overlay `ss`
// (the bare glass pane where the panel was) shows exactly while the first
// stage is done and the second is not.
class F4Hotspot2 : public Hotspot {
 public:
  F4Hotspot2();
  VELMORA_CLIP_CLASS(F4Hotspot2)

 protected:
  void setup() override;
};

// In the close-up of `m3`: the blue cabinet, a zoom view. Frame 1 the
// cabinet with `cc` (sets `click2`); frame 2 its latch, `cc1` (sets
// `click3`) opening it (lock on at 3, off at 13); frame 14 ("a3") the open
// cabinet, `Down_btn1` back to frame 1 and `cc2` (sets `click4`) into the
// hotspot's deeper view 1. The cabinet opens once: later visits to frame 2
// go straight to "a3", and coming back out of the deeper view (`face1`)
// lands on "a3" too.
class F4OuterCase : public ZoomView {
 public:
  F4OuterCase();
  VELMORA_CLIP_CLASS(F4OuterCase)
  static constexpr int kRelease = 13, kRest = 14;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of deeper view 1: the projector lamp on the cabinet's upper shelf.
// Frame 1: `cc1` zooms on the empty lens holder (offered only while
// `greendone` is clear), `cc2` opens the hatch down to the workbench
// (offered only while `bot_taken` is clear). Frame 2, the zoom: `hit` takes
// the lens (item 40) and `Down_btn2` goes back. The lens played in from
// frame 3 (lock on at 3, off at 9) throws the code of the green safe on the
// wall, resting at "a3" (10) with `Down_btn3`.
class F4MirrorTarget : public rt::Clip {
 public:
  F4MirrorTarget();
  VELMORA_CLIP_CLASS(F4MirrorTarget)
  static constexpr int kRelease = 9, kRest = 10;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `d1`, `d2`, `d3` of the workbench: the blue crystal's socket, the seam
// for the paste and the red crystal's socket. Each rests at frame 1 until
// the drop table plays it from frame 2 (lock on at 2); `d1` releases at 9
// and hands the blue crystal back to `usifun`, `d2` releases at 8, `d3` at
// 9; each rests at "a3" on the frame after its release.
class F4AssemblySlot : public rt::Clip {
 public:
  explicit F4AssemblySlot(int slot);
  VELMORA_CLIP_CLASS(F4AssemblySlot)
  int slot() const { return slot_; }
  static int releaseOf(int slot) { return slot == 2 ? 8 : 9; }

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  int slot_;
};

// `box` of deeper view 2: the workbench, a drop box for seven parts. At
// frame 1 it shows what is placed: the tube `tupe1` (item 3), the bent tube
// `tupe2` (29), the little pot `bot` (28), the burner `gas` (17), and the
// slots `d1` .. `d3` (26, 42, 27) at their rest frames. Once all seven are
// in (`all_hit`) it plays 2..246 (lock on at 2, off at 245): the machine
// runs and a little robot rolls out, the product `bot` (item 39) to take at
// "a3" (246); taken, the bench rests at "a5" (247).
class F4Assembly : public rt::Clip {
 public:
  F4Assembly();
  VELMORA_CLIP_CLASS(F4Assembly)
  static constexpr int kRelease = 245, kRest = 246, kTaken = 247;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// Hotspot `m3`: the blue cabinet. Frame 1 its look in the room; 2 the
// close-up with the F4OuterCase; 3 deeper view 1, the upper shelf, with the
// F4MirrorTarget as `box` and its own `Down_btn` (back to frame 2, setting
// `face1`); 4 deeper view 2, the workbench, with the F4Assembly as `box`,
// the `mirror` (item 41) to take and `Down_btn4` (back to frame 3). The
// deeper views keep the room frame's back button hidden.
class F4Hotspot3 : public Hotspot {
 public:
  F4Hotspot3();
  VELMORA_CLIP_CLASS(F4Hotspot3)

 protected:
  void setup() override;
};

}  // namespace velmora
