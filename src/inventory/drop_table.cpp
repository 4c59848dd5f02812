// The thirty rows of the drop table, in their order. Room rows name the
// scene; they also need the examine panel closed (DragClip false). Panel
// rows name the frame the panel must show. A close-up is open when its
// hotspot is at frame 2.
#include "inventory/drop_table.h"

#include "state/my_var.h"

namespace velmora::drop {

namespace {

using E = Ending;
using M = MyVar;

// The drop areas.
constexpr const char* kMainM2 = "dor1.dor.m2.box.hit";
// Row 3 only. The row sets liquid_hit but does not test it: what keeps it from matching again is
// the check for frame 1, which fails once the box has played on.
constexpr const char* kF1M2 = "dor2.dor.m2.box.hit";
// Row 2 locks input and ends in handOver, which neither unlocks nor takes item 2 off the held
// list. glassfun does the unlocking: through allhidefun and showobjects while one of the three
// glass flags is still off, directly once they are all on.
constexpr const char* kF1M3 = "dor2.dor.m3.box.hit";
// Rows 4 and 5 share item, area and box frame, so only their flags tell them apart. With click5
// and click6 both on and neither glass flag set, row 4 wins by order and plays frame 2; once
// glass2_hit is on and the box is back at frame 1, the same drop reaches row 5 and plays "a4".
constexpr const char* kF2M3 = "dor3.dor.m3.box.hit";
// Row 6 is found by the proxy's id, but its ending, coomonremo, removes `ans` from the list and
// parks the clip in `anothermov`. These must all stand for the same item, or the wrong one is used
// up.
constexpr const char* kF2M4 = "dor3.dor.m4.box.hit";
// This area hangs on the room view itself, not on a close-up, so row 7 has no hotspot to find open
// and asks for HitClip to be off instead.
constexpr const char* kF3Room = "dor4.dor.box.hit";
// Rows 8 to 10 fill d1, d2 and d3 in table order, wherever in the area the piece lands: with
// round1_hit on and round2_hit off, row 9 shows d2. Item 9 is counted, and its piece stays spent
// because only a release without a matching row gives it back. RoundTakeFun drops the stack from
// the bar when RoundCount is 0 or less or all three flags are on; Round_Fun plays the box on only
// when all three are.
constexpr const char* kF3M2 = "dor4.dor.m2.box.hit";
// If this path finds no clip, row 11 just fails to match and the drop is refused with no line in
// the log. Only a missing target of a Play, Show, Hide or Rearm step is logged, so a renamed clip
// is easy to overlook.
constexpr const char* kF3M3 = "dor4.dor.m3.box.hit";
// Row 12 uses its item up and re-arms after 100 ms, as the other UseUp rows do; HandOver and
// Return rows take 300. Until then hitfunscheck ignores releases.
constexpr const char* kF3M4 = "dor4.dor.m4.box.hit";
// Two uses of one box in sequence: row 13 needs it at frame 1, row 14 at label "a3", so item 15 is
// refused until the box has got that far.
constexpr const char* kF4M2 = "dor5.dor.m2.box.hit";
// Here the hotspot's frame selects the stage: row 17 needs it at 3, rows 18 to 24 at 4. Those
// seven rows each set one of the seven flags checkfun waits for, so the parts can go in in any
// order, and the box has to stay at frame 1 until the last one. Rows 18 to 21 call checkfun at
// once; rows 22 to 24 start a part's own clip and check 500 ms later. Two delayed checks may both
// find the set complete, and all_hit lets only the first start the box.
constexpr const char* kF4M3 = "dor5.dor.m3.box.hit";
// Row 15 tests the hotspot's own hit area, with the hotspot still at frame 1. It then shows the
// box, hides ss and runs the room's "clipFun1" operation, which is skipped with a warning if
// dor5.dor is not found.
constexpr const char* kF4M4Spot = "dor5.dor.m4.hit";
// Inside the box that row 15 makes visible. Row 16 needs the hotspot at frame 2, so the close-up
// has to be opened between the two drops.
constexpr const char* kF4M4 = "dor5.dor.m4.box.hit";
// Rows 25 to 30 all use this one path, so the panel's frame is what decides which of them a drop
// can reach. Item 10 goes in at frames 4 and 5, and SymbolTakeFun retires it once both flags are
// on or SymbolCount is 0 or less. Item 26 is needed both here, in row 30, and in row 22; usifun
// therefore sends it back until usi1_hit and blue_hit are both on.
constexpr const char* kPanel = "panel.box.hit";

}  // namespace

// Built on the first call and kept for the program's life, so the Row pointer firstMatch returns
// stays valid while run uses it. The first row that holds wins, so rows sharing an item and area
// need flags or frames to separate them, and moving one can change the result. For the winner, run
// applies the effect, the ending, the steps after it and then the release guard, in that order. A
// row that locks and ends in HandOver leaves input locked for later code to release, whereas
// Return unlocks through showobjects.
const std::vector<Row>& table() {
  // clang-format off
  static const std::vector<Row> rows = {
  // row item place        drop area  further conditions                                                                     effect                                                                                                     ending       after the ending                                            re-arm
    {1,  13, room("main"), kMainM2,   {opened("dor1.dor.m2"), at("dor1.dor.m2.box", 1)},                                     {set(M::puchi_hit), play("dor1.dor.m2.box", 2)},                                                          E::UseUp,    {},                                                         100},
    {2,  2,  room("f1"),   kF1M3,     {off(M::glass1_hit), opened("dor2.dor.m3"), at("dor2.dor.m3.box", 1)},                 {lock(), play("dor2.dor.m3.box", 2)},                                                                     E::HandOver, {},                                                         300},
    {3,  32, room("f1"),   kF1M2,     {opened("dor2.dor.m2"), at("dor2.dor.m2.box", 1)},                                     {set(M::liquid_hit), play("dor2.dor.m2.box", 2)},                                                         E::UseUp,    {},                                                         100},
    {4,  2,  room("f2"),   kF2M3,     {off(M::glass2_hit), on(M::click5), opened("dor3.dor.m3"), at("dor3.dor.m3.box", 1)},  {lock(), play("dor3.dor.m3.box", 2)},                                                                     E::HandOver, {},                                                         300},
    {5,  2,  room("f2"),   kF2M3,     {off(M::glass3_hit), on(M::click6), opened("dor3.dor.m3"), at("dor3.dor.m3.box", 1)},  {lock(), play("dor3.dor.m3.box", "a4")},                                                                  E::HandOver, {},                                                         300},
    {6,  22, room("f2"),   kF2M4,     {opened("dor3.dor.m4"), at("dor3.dor.m4.box", 1)},                                     {set(M::pot_hit), play("dor3.dor.m4.box", 2)},                                                            E::UseUp,    {},                                                         100},
    {7,  34, room("f3"),   kF3Room,   {at("dor4.dor.box", 1), off(M::HitClip)},                                              {set(M::remote_hit), play("dor4.dor.box", 2)},                                                            E::UseUp,    {},                                                         100},
    {8,  9,  room("f3"),   kF3M2,     {off(M::round1_hit), opened("dor4.dor.m2"), at("dor4.dor.m2.box", 1)},                 {lock(), show("dor4.dor.m2.box.d1"), set(M::round1_hit), unlock()},                                       E::Return,   {call(&InventoryRoot::RoundTakeFun), later(100, &InventoryRoot::Round_Fun)},    300},
    {9,  9,  room("f3"),   kF3M2,     {off(M::round2_hit), opened("dor4.dor.m2"), at("dor4.dor.m2.box", 1)},                 {lock(), show("dor4.dor.m2.box.d2"), set(M::round2_hit), unlock()},                                       E::Return,   {call(&InventoryRoot::RoundTakeFun), later(100, &InventoryRoot::Round_Fun)},    300},
    {10, 9,  room("f3"),   kF3M2,     {off(M::round3_hit), opened("dor4.dor.m2"), at("dor4.dor.m2.box", 1)},                 {lock(), show("dor4.dor.m2.box.d3"), set(M::round3_hit), unlock()},                                       E::Return,   {call(&InventoryRoot::RoundTakeFun), later(100, &InventoryRoot::Round_Fun)},    300},
    {11, 31, room("f3"),   kF3M3,     {opened("dor4.dor.m3"), at("dor4.dor.m3.box", 1)},                                     {set(M::knife_hit), play("dor4.dor.m3.box", 2)},                                                          E::UseUp,    {},                                                         100},
    {12, 12, room("f3"),   kF3M4,     {opened("dor4.dor.m4"), at("dor4.dor.m4.box", 1)},                                     {set(M::pot1_hit), play("dor4.dor.m4.box", 2)},                                                           E::UseUp,    {},                                                         100},
    {13, 33, room("f4"),   kF4M2,     {opened("dor5.dor.m2"), at("dor5.dor.m2.box", 1)},                                     {set(M::tool_hit), play("dor5.dor.m2.box", 2)},                                                           E::UseUp,    {},                                                         100},
    {14, 15, room("f4"),   kF4M2,     {opened("dor5.dor.m2"), labelled("dor5.dor.m2.box", "a3")},                            {set(M::hammer_hit), play("dor5.dor.m2.box", "a4")},                                                      E::UseUp,    {},                                                         100},
    {15, 30, room("f4"),   kF4M4Spot, {on(M::bot_taken), at("dor5.dor.m4", 1), off(M::HitClip)},                             {set(M::box_hit), show("dor5.dor.m4.box"), hide("dor5.dor.m4.ss"), unlock(), rearm("dor5.dor")},          E::UseUp,    {},                                                         100},
    {16, 38, room("f4"),   kF4M4,     {opened("dor5.dor.m4"), at("dor5.dor.m4.box", 1)},                                     {set(M::green_hit), play("dor5.dor.m4.box", 2)},                                                          E::UseUp,    {},                                                         100},
    {17, 40, room("f4"),   kF4M3,     {at("dor5.dor.m3", 3), at("dor5.dor.m3.box", 2)},                                      {set(M::mirror_hit), play("dor5.dor.m3.box", 3)},                                                         E::UseUp,    {},                                                         100},
    {18, 3,  room("f4"),   kF4M3,     {at("dor5.dor.m3", 4), at("dor5.dor.m3.box", 1)},                                      {set(M::tupe1_hit), show("dor5.dor.m3.box.tupe1"), unlock(), call(&InventoryRoot::checkfun)},                       E::UseUp,    {},                                                         100},
    {19, 29, room("f4"),   kF4M3,     {at("dor5.dor.m3", 4), at("dor5.dor.m3.box", 1)},                                      {set(M::tupe2_hit), show("dor5.dor.m3.box.tupe2"), unlock(), call(&InventoryRoot::checkfun)},                       E::UseUp,    {},                                                         100},
    {20, 28, room("f4"),   kF4M3,     {at("dor5.dor.m3", 4), at("dor5.dor.m3.box", 1)},                                      {set(M::bot_hit), show("dor5.dor.m3.box.bot"), unlock(), call(&InventoryRoot::checkfun)},                           E::UseUp,    {},                                                         100},
    {21, 17, room("f4"),   kF4M3,     {at("dor5.dor.m3", 4), at("dor5.dor.m3.box", 1)},                                      {set(M::gas_hit), show("dor5.dor.m3.box.gas"), unlock(), call(&InventoryRoot::checkfun)},                           E::UseUp,    {},                                                         100},
    {22, 26, room("f4"),   kF4M3,     {at("dor5.dor.m3", 4), at("dor5.dor.m3.box", 1)},                                      {lock(), set(M::usi1_hit), play("dor5.dor.m3.box.d1", 2)},                                                E::HandOver, {call(&InventoryRoot::usifun), later(500, &InventoryRoot::checkfun)},           300},
    {23, 42, room("f4"),   kF4M3,     {at("dor5.dor.m3", 4), at("dor5.dor.m3.box", 1)},                                      {set(M::usi2_hit), play("dor5.dor.m3.box.d2", 2), later(500, &InventoryRoot::checkfun)},                            E::UseUp,    {},                                                         100},
    {24, 27, room("f4"),   kF4M3,     {at("dor5.dor.m3", 4), at("dor5.dor.m3.box", 1)},                                      {set(M::usi3_hit), play("dor5.dor.m3.box.d3", 2), later(500, &InventoryRoot::checkfun)},                            E::UseUp,    {},                                                         100},
    {25, 20, panel(3),     kPanel,    {at("panel.box", 2)},                                                                  {set(M::flower_hit), play("panel.box", 2)},                                                               E::UseUp,    {},                                                         100},
    {26, 10, panel(4),     kPanel,    {off(M::injuct1_hit), at("panel.box", 1)},                                             {lock(), play("panel.box", 2), set(M::injuct1_hit), unlock()},                                            E::Return,   {call(&InventoryRoot::SymbolTakeFun)},                                300},
    {27, 10, panel(5),     kPanel,    {off(M::injuct2_hit), at("panel.box", 1)},                                             {lock(), play("panel.box", 2), set(M::injuct2_hit), unlock()},                                            E::Return,   {call(&InventoryRoot::SymbolTakeFun)},                                300},
    {28, 43, panel(7),     kPanel,    {at("panel.box", 1)},                                                                  {set(M::top_hit), play("panel.box", 2)},                                                                  E::UseUp,    {},                                                         100},
    {29, 5,  panel(12),    kPanel,    {at("panel.box", 1)},                                                                  {set(M::pasi_hit), play("panel.box", 2)},                                                                 E::UseUp,    {},                                                         100},
    {30, 26, panel(15),    kPanel,    {at("panel.box", 1)},                                                                  {lock(), set(M::blue_hit), play("panel.box", 2)},                                                         E::HandOver, {},                                                         300},
  };
  // clang-format on
  return rows;
}

}  // namespace velmora::drop
