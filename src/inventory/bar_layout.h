#pragma once
// Where the inventory bar and its slots stand. The bar is a column on the
// left edge of the canvas, its first slot where the fly-in ends (40, 110); `pannals` and its `content` sit at the origin,
// so content coordinates are stage coordinates before scrolling, and the
// parking places of items (x -500, x 1500, (1500, 1500)) are off the
// canvas on either side.
namespace velmora::bar {

inline constexpr double kLeft = 0;     // the column spans x 0..88
inline constexpr double kWidth = 88;
inline constexpr double kSlotX = kLeft + kWidth / 2;

// Scrolling moves `content` by one page; five positions are reachable
// (y 0 and one to four steps below it, the fourth past the bound).
inline constexpr double kScrollStep = 347;
inline constexpr double kUpBound = -1300;
inline constexpr int kPages = 5;

// The window between the arrows shows exactly one page of slots; the
// arrows' bands cover the slots of the pages above and below it.
inline constexpr double kWindowTop = 66;
inline constexpr double kWindowBottom = kWindowTop + kScrollStep;  // 413
inline constexpr int kSlotsPerPage = 4;
inline constexpr double kSlotPitch = kScrollStep / kSlotsPerPage;   // 86.75
inline constexpr double kFirstSlotY = kWindowTop + kSlotPitch / 2;

// Slot markers nn0 .. nn(kSlotCount-1). The held list holds at most about
// sixteen items at once in play; the five pages show twenty, and the
// markers leave room beyond that.
inline constexpr int kSlotCount = 24;
inline constexpr int kVisibleSlots = kPages * kSlotsPerPage;

inline constexpr double slotY(int k) { return kFirstSlotY + k * kSlotPitch; }

// Where the item clips of items not yet held wait, out of view.
inline constexpr double kNotHeldX = 1000;
inline constexpr double kNotHeldY = 0;

// A press on a bar item that moves farther than this from where it went
// down is a drag; one released within it is a tap.
inline constexpr double kTapSlop = 12;

// Where the fly-in puts a new item before the re-layout slides it in.
inline constexpr double kPickUpY = 74.2;

}  // namespace velmora::bar
