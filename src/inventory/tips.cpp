// The steps of the game, in the order of a whole playthrough, for the
// hint offer's tips.
#include "inventory/tips.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "inventory/ledger.h"
#include "runtime/words.h"
#include "state/my_var.h"

namespace velmora::tips {

namespace {

using M = MyVar;
using K = Step::Kind;

// clang-format off
Step take(int id, const char* room, const char* target, const char* thing, const char* action) { return {K::Take, id, nullptr, nullptr, room, target, thing, action}; }
// The builders fill Step by position, so a field added or moved in the struct has to be matched in
// each of them. Pointers a kind does not use stay null, and done() relies on the kind to choose
// which one it may follow.
Step use(int id, const char* room, const char* target, const char* thing, const char* action)  { return {K::Use, id, nullptr, nullptr, room, target, thing, action}; }
// Keeps the address of the flag, not its value, so a row built once still sees later changes. The
// argument must therefore be a real bool that outlives the table: a variable of another type would
// convert to a temporary, and the row would point at something already gone.
Step flag(const bool& f, const char* room, const char* target, const char* thing, const char* action) { return {K::Flag, 0, &f, nullptr, room, target, thing, action}; }
// Holds an address on the same terms as a flag row, here of a double; an int passed in would bind
// to a temporary.
Step piece(const double& p, const char* room, const char* target, const char* thing, const char* action) { return {K::Piece, 0, nullptr, &p, room, target, thing, action}; }
// clang-format on

constexpr const char* kBar = nullptr;

// Covers only the rooms the steps below take place in. The row in placeOf goes on to f5 and f6,
// which have no name of their own here.
const struct {
  const char* label;
  const char* name;  // its catalog key
} kRooms[] = {
    {"main", rt::textKey("tip.room.main")}, {"f1", rt::textKey("tip.room.f1")}, {"f2", rt::textKey("tip.room.f2")},
    {"f3", rt::textKey("tip.room.f3")},     {"f4", rt::textKey("tip.room.f4")},
};

// The label must not be null, since strcmp reads it at once; text() turns away the steps without a
// room before it gets here. The labels are compared by their characters because two equal literals
// need not share an address.
const std::string& roomName(const char* label) {
  for (const auto& r : kRooms) {
    if (std::strcmp(r.label, label) == 0) return rt::tr(r.name);
  }
  // A label missing from the table still gets a usable phrase, so a new room without a name gives
  // a vague tip rather than a broken one.
  return rt::tr("tip.room.other");
}

// The scenes stand in a row, the arrows leading from one to the next.
int placeOf(const std::string& label) {
  // The index in this row is the room's position, and nudge subtracts two of them to get direction
  // and distance. The order here must therefore stay the order in which the arrows lead.
  static const char* kRow[] = {"main", "f1", "f2", "f3", "f4", "f5", "f6"};
  for (int k = 0; k < static_cast<int>(std::size(kRow)); ++k) {
    if (label == kRow[k]) return k;
  }
  // Also the answer for the empty label that text() passes on when its caller names no scene.
  return -1;
}

// The nudge towards `room`, with the way there from the room the player is
// in; without it when the player is in no room.
std::string nudge(const char* room, const std::string& here) {
  const std::string& name = roomName(room);
  const int from = placeOf(here), to = placeOf(room);
  // Has to come before the subtraction: with the player nowhere (-1) and the room f4 (4), the
  // distance would come out as 5 and the tip would name a way that does not exist.
  if (from < 0 || to < 0) return rt::tr("tip.look", {{"room", name}});
  // Standing in the right room has its own words, and leaving here also keeps a distance of 0 from
  // reading the entry at index -1 below.
  if (from == to) return rt::tr("tip.look.here", {{"room", name}});
  // Six entries are enough because the row has seven places and the longest way, main to f6, is 6
  // rooms. A place added to the row needs a further key here, or the index runs past the end.
  static const char* const kCounts[] = {rt::textKey("tip.rooms.1"), rt::textKey("tip.rooms.2"),
                                        rt::textKey("tip.rooms.3"), rt::textKey("tip.rooms.4"),
                                        rt::textKey("tip.rooms.5"), rt::textKey("tip.rooms.6")};
  // From main (0) to f2 (2) the distance is 2, which reads index 1, the key tip.rooms.2. The sign
  // dropped here is looked at again below to choose right or left.
  const std::string& rooms = rt::tr(kCounts[std::abs(to - from) - 1]);
  if (to > from) return rt::tr("tip.look.right", {{"room", name}, {"rooms", rooms}});
  return rt::tr("tip.look.left", {{"room", name}, {"rooms", rooms}});
}

// Null when the ledger has no row for the id; done() then takes the step as not done.
const ledger::Item* itemRow(int id) {
  for (const ledger::Item& i : ledger::items()) {
    if (i.id == id) return &i;
  }
  return nullptr;
}

}  // namespace

// Built on the first call and kept for the whole run, so pointers to its rows stay good. The order
// carries meaning, as next() stops at the first open row: a new step belongs below all the rows it
// depends on, as each use row stands below the take row of its item. The rows hold catalog keys,
// which text() looks up on each call.
const std::vector<Step>& steps() {
  // clang-format off
  static const std::vector<Step> rows = {
  // step                room    glows                   the thing                                 the action
    take(30,            "f1",   "dor2.dor.m1",          rt::textKey("tip.thing.stone_chest"),     rt::textKey("tip.do.open_chest")),
    take(37,            "f2",   "dor3.dor.paper2",      rt::textKey("tip.thing.floor_note"),      rt::textKey("tip.do.pick_floor_note")),
    flag(M::hint1,      kBar,   "pannals.content.md37", rt::textKey("tip.thing.bar_note"),        rt::textKey("tip.do.read_note")),
    take(2,             "main", "dor1.dor.m3",          rt::textKey("tip.thing.dial_safe"),       rt::textKey("tip.do.open_dial_safe")),
    take(1,             "main", "dor1.dor.m3",          rt::textKey("tip.thing.dial_safe"),       rt::textKey("tip.do.take_gas_can")),
    take(29,            "main", "dor1.dor.m1",          rt::textKey("tip.thing.tile_picture"),    rt::textKey("tip.do.solve_tiles")),
    take(3,             "main", "dor1.dor.m1",          rt::textKey("tip.thing.tile_picture"),    rt::textKey("tip.do.take_second_tube")),
    flag(M::glass2_hit, kBar,   "pannals.content.md1",  rt::textKey("tip.thing.bar_gas_can"),     rt::textKey("tip.do.fill_tank")),
    take(11,            "f2",   "dor3.dor.m3",          rt::textKey("tip.thing.water_tank"),      rt::textKey("tip.do.fill_tank_again")),
    take(5,             "f1",   "dor2.dor.m3",          rt::textKey("tip.thing.glass_cabinet"),   rt::textKey("tip.do.weigh_glass")),
    take(22,            "f3",   "dor4.dor.tap",         rt::textKey("tip.thing.floor_tap"),       rt::textKey("tip.do.pick_tap")),
    take(13,            "f2",   "dor3.dor.m4",          rt::textKey("tip.thing.dry_pipe"),        rt::textKey("tip.do.take_pouch")),
    use(22,             "f2",   "dor3.dor.m4",          rt::textKey("tip.thing.dry_pipe"),        rt::textKey("tip.do.fit_tap")),
    take(12,            "f2",   "dor3.dor.m4",          rt::textKey("tip.thing.pipe_shelf"),      rt::textKey("tip.do.take_flower_pot")),
    use(13,             "main", "dor1.dor.m2",          rt::textKey("tip.thing.round_socket"),    rt::textKey("tip.do.place_pouch")),
    use(12,             "f3",   "dor4.dor.m4",          rt::textKey("tip.thing.attic_chest"),     rt::textKey("tip.do.weigh_pot")),
    take(18,            "f3",   "dor4.dor.m4",          rt::textKey("tip.thing.attic_chest"),     rt::textKey("tip.do.take_flask")),
    piece(M::injuct2,   "f3",   "dor4.dor.m4",          rt::textKey("tip.thing.attic_chest"),     rt::textKey("tip.do.take_chest_symbol")),
    piece(M::round3,    "f3",   "dor4.dor.m3",          rt::textKey("tip.thing.red_box"),         rt::textKey("tip.do.take_ledge_round")),
    take(15,            "f3",   "dor4.dor.m1",          rt::textKey("tip.thing.disc_box"),        rt::textKey("tip.do.turn_discs")),
    take(35,            "f3",   "dor4.dor.m1",          rt::textKey("tip.thing.disc_box"),        rt::textKey("tip.do.take_bowl")),
    take(32,            kBar,   "pannals.content.md18", rt::textKey("tip.thing.bar_flask"),       rt::textKey("tip.do.pour_flask")),
    use(32,             "f1",   "dor2.dor.m2",          rt::textKey("tip.thing.stone_basin"),     rt::textKey("tip.do.pour_jug")),
    piece(M::round1,    "f1",   "dor2.dor.m2",          rt::textKey("tip.thing.stone_basin"),     rt::textKey("tip.do.take_basin_round")),
    take(36,            "f1",   "dor2.dor.m2",          rt::textKey("tip.thing.stone_basin"),     rt::textKey("tip.do.take_shape_note")),
    flag(M::hint4,      "f1",   "dor2.dor.m5",          rt::textKey("tip.thing.painting"),        rt::textKey("tip.do.see_painting")),
    flag(M::hint3,      kBar,   "pannals.content.md36", rt::textKey("tip.thing.bar_second_note"), rt::textKey("tip.do.read_second_note")),
    take(8,             "f2",   "dor3.dor.m2",          rt::textKey("tip.thing.shape_plaque"),    rt::textKey("tip.do.set_shapes")),
    take(33,            kBar,   "pannals.content.md8",  rt::textKey("tip.thing.bar_wrench"),      rt::textKey("tip.do.take_wrench_apart")),
    piece(M::round2,    "f4",   "dor5.dor.m1",          rt::textKey("tip.thing.number_lock"),     rt::textKey("tip.do.set_number_lock")),
    use(33,             "f4",   "dor5.dor.m2",          rt::textKey("tip.thing.tool_box"),        rt::textKey("tip.do.unscrew_panel")),
    use(15,             "f4",   "dor5.dor.m2",          rt::textKey("tip.thing.tool_box"),        rt::textKey("tip.do.break_glass")),
    take(31,            "f4",   "dor5.dor.m2",          rt::textKey("tip.thing.tool_box"),        rt::textKey("tip.do.take_knife")),
    take(25,            "f4",   "dor5.dor.block",       rt::textKey("tip.thing.floor_block"),     rt::textKey("tip.do.pick_block")),
    use(31,             "f3",   "dor4.dor.m3",          rt::textKey("tip.thing.red_box"),         rt::textKey("tip.do.cut_cord")),
    take(20,            "f3",   "dor4.dor.m3",          rt::textKey("tip.thing.red_box"),         rt::textKey("tip.do.take_flower")),
    use(20,             kBar,   "pannals.content.md25", rt::textKey("tip.thing.bar_block"),       rt::textKey("tip.do.fill_block")),
    take(14,            "f2",   "dor3.dor.m5",          rt::textKey("tip.thing.snake_chest"),     rt::textKey("tip.do.open_snake_chest")),
    take(34,            kBar,   "pannals.content.md14", rt::textKey("tip.thing.bar_game"),        rt::textKey("tip.do.open_game")),
    use(34,             "f3",   "dor4.dor.box",         rt::textKey("tip.thing.receiver"),        rt::textKey("tip.do.use_remote")),
    take(4,             "main", "dor1.dor.m4",          rt::textKey("tip.thing.wall_niche"),      rt::textKey("tip.do.take_egg")),
    flag(M::round_hit,  "f3",   "dor4.dor.m2",          rt::textKey("tip.thing.slot_box"),        rt::textKey("tip.do.fill_slots")),
    take(17,            "f3",   "dor4.dor.m2",          rt::textKey("tip.thing.slot_box"),        rt::textKey("tip.do.take_burner")),
    take(16,            "f3",   "dor4.dor.m2",          rt::textKey("tip.thing.slot_box"),        rt::textKey("tip.do.take_stone")),
    flag(M::hint2,      kBar,   "pannals.content.md16", rt::textKey("tip.thing.bar_stone"),       rt::textKey("tip.do.read_stone")),
    piece(M::injuct1,   "f1",   "dor2.dor.m4",          rt::textKey("tip.thing.stone_case"),      rt::textKey("tip.do.trace_boards")),
    take(26,            kBar,   "pannals.content.md11", rt::textKey("tip.thing.bar_octopus"),     rt::textKey("tip.do.crack_octopus")),
    take(27,            kBar,   "pannals.content.md4",  rt::textKey("tip.thing.bar_egg"),         rt::textKey("tip.do.crack_egg")),
    take(41,            "f4",   "dor5.dor.m3",          rt::textKey("tip.thing.blue_cabinet"),    rt::textKey("tip.do.take_mirror")),
    take(40,            kBar,   "pannals.content.md41", rt::textKey("tip.thing.bar_mirror"),      rt::textKey("tip.do.light_mirror")),
    use(40,             "f4",   "dor5.dor.m3",          rt::textKey("tip.thing.projector"),       rt::textKey("tip.do.place_lens")),
    take(7,             "f2",   "dor3.dor.m1",          rt::textKey("tip.thing.green_safe"),      rt::textKey("tip.do.open_green_safe")),
    take(28,            kBar,   "pannals.content.md7",  rt::textKey("tip.thing.bar_bottle"),      rt::textKey("tip.do.open_bottle")),
    take(43,            kBar,   "pannals.content.md7",  rt::textKey("tip.thing.bar_bottle"),      rt::textKey("tip.do.take_stopper")),
    take(42,            kBar,   "pannals.content.md35", rt::textKey("tip.thing.bar_bowl"),        rt::textKey("tip.do.make_paste")),
    take(39,            "f4",   "dor5.dor.m3",          rt::textKey("tip.thing.machine"),         rt::textKey("tip.do.build_machine")),
    take(38,            kBar,   "pannals.content.md39", rt::textKey("tip.thing.bar_bot"),         rt::textKey("tip.do.fill_bot")),
    use(30,             "f4",   "dor5.dor.m4",          rt::textKey("tip.thing.door_out"),        rt::textKey("tip.do.place_box")),
    use(38,             "f4",   "dor5.dor.m4",          rt::textKey("tip.thing.door_lock"),       rt::textKey("tip.do.open_door")),
  };
  // clang-format on
  return rows;
}

// Worked out afresh from the live state on each call; nothing is remembered here, so there is
// nothing to reset when that state changes.
bool done(const Step& s) {
  switch (s.kind) {
    case K::Take: {
      const ledger::Item* i = itemRow(s.item);
      // An item without a ledger row stays undone for good, and next() would offer that step for
      // ever once it got there.
      return i && *i->taken;
    }
    case K::Use: {
      const ledger::Item* i = itemRow(s.item);
      // All the item's conditions must hold: with two flags and one of them set, the step is still
      // open. An empty list counts as fulfilled, so a use row needs an item whose ledger row lists
      // at least one flag.
      return i && std::all_of(i->usedWhen.begin(), i->usedWhen.end(), [](const bool* f) { return *f; });
    }
    case K::Flag:
      return *s.flag;
    case K::Piece:
      // Only exactly 1 counts; 0 and any other number leave the step open.
      return *s.piece == 1;
  }
  // Reached only by a kind outside the four above, since each of those returns from its own case.
  return false;
}

// Scans from the top each time, so steps done out of order are simply passed over: with item 3
// taken but item 29 not, the tip is the row for 29, and once that is taken the row for 3 is
// skipped. The pointer leads into the table and is not the caller's to free.
const Step* next() {
  // Checked first so that the end of the game silences the tips even if some row was never
  // fulfilled.
  if (M::done5) return nullptr;
  for (const Step& s : steps()) {
    if (!done(s)) return &s;
  }
  // Every row is done though done5 is not set; callers get the same null as at the end of the
  // game.
  return nullptr;
}

// Stages outside 1 to 3 are not refused: 0 and below read as 1, and 4 and above as 3. Only the
// first stage makes use of `here`.
std::string text(const Step& s, int stage, const std::string& here) {
  if (stage <= 1) {
    // A step in the bar has no way to point out, and its null room must not reach nudge, which
    // compares it as text.
    if (!s.room) return rt::tr("tip.carry");
    return nudge(s.room, here);
  }
  if (stage == 2) {
    // The thing is itself a catalog key, so it is translated first and then set into the sentence;
    // the bar's form leaves the room out.
    if (!s.room) return rt::tr("tip.try", {{"thing", rt::tr(s.thing)}});
    return rt::tr("tip.try.in", {{"thing", rt::tr(s.thing)}, {"room", roomName(s.room)}});
  }
  return rt::tr(s.action);
}

}  // namespace velmora::tips
