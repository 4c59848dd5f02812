// The steps of the game, in the order of a whole playthrough, for the
// hint offer's tips.
#include "inventory/tips.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "inventory/ledger.h"
#include "state/my_var.h"

namespace velmora::tips {

namespace {

using M = MyVar;
using K = Step::Kind;

// clang-format off
Step take(int id, const char* room, const char* target, const char* thing, const char* action) { return {K::Take, id, nullptr, nullptr, room, target, thing, action}; }
Step use(int id, const char* room, const char* target, const char* thing, const char* action)  { return {K::Use, id, nullptr, nullptr, room, target, thing, action}; }
Step flag(const bool& f, const char* room, const char* target, const char* thing, const char* action) { return {K::Flag, 0, &f, nullptr, room, target, thing, action}; }
Step piece(const double& p, const char* room, const char* target, const char* thing, const char* action) { return {K::Piece, 0, nullptr, &p, room, target, thing, action}; }
// clang-format on

constexpr const char* kBar = nullptr;

const struct {
  const char* label;
  const char* name;
} kRooms[] = {
    {"main", "the sitting room"}, {"f1", "the stone room"}, {"f2", "the tank room"}, {"f3", "the attic"},
    {"f4", "the workshop"},
};

const char* roomName(const char* label) {
  for (const auto& r : kRooms) {
    if (std::strcmp(r.label, label) == 0) return r.name;
  }
  return "the rooms";
}

// The scenes stand in a row, the arrows leading from one to the next.
int placeOf(const std::string& label) {
  static const char* kRow[] = {"main", "f1", "f2", "f3", "f4", "f5", "f6"};
  for (int k = 0; k < static_cast<int>(std::size(kRow)); ++k) {
    if (label == kRow[k]) return k;
  }
  return -1;
}

// How to get there from the room the player is in: "" when there or when
// the player is in no room.
std::string wayTo(const char* room, const std::string& here) {
  const int from = placeOf(here), to = placeOf(room);
  if (from < 0 || to < 0) return "";
  if (from == to) return " (this room)";
  static const char* kCounts[] = {"", "one room", "two rooms", "three rooms", "four rooms", "five rooms", "six rooms"};
  const int n = std::abs(to - from);
  return std::string(" (") + kCounts[n] + (to > from ? " to the right)" : " to the left)");
}

const ledger::Item* itemRow(int id) {
  for (const ledger::Item& i : ledger::items()) {
    if (i.id == id) return &i;
  }
  return nullptr;
}

}  // namespace

const std::vector<Step>& steps() {
  // clang-format off
  static const std::vector<Step> rows = {
  // step                 room   glows                      the thing                          the action
    take(30,             "f1",  "dor2.dor.m1",             "the chest",                       "Open the chest's lid, then take the box inside."),
    take(37,             "f2",  "dor3.dor.paper2",         "the note on the floor",           "Pick up the note lying on the floor."),
    flag(M::hint1,       kBar,  "pannals.content.md37",    "the note in your bar",            "Tap the note in your bar to read it."),
    take(2,              "main", "dor1.dor.m3",            "the dial safe",                   "Set the safe's five dials to the numbers on the note, then take what is inside."),
    take(1,              "main", "dor1.dor.m3",            "the dial safe",                   "Take the gas can from the open safe."),
    take(29,             "main", "dor1.dor.m1",            "the tile picture",                "Slide the tiles until the picture is whole, then take the tubes."),
    take(3,              "main", "dor1.dor.m1",            "the tile picture",                "Take the second tube from the tile picture."),
    flag(M::glass2_hit,  kBar,  "pannals.content.md1",     "the gas can in your bar",         "Examine the gas can and tap it to fill it, then drag the glass onto the water tank in the tank room."),
    take(11,             "f2",  "dor3.dor.m3",             "the water tank",                  "Fill the gas can once more, drag the glass onto the water tank again, and take the octopus."),
    take(5,              "f1",  "dor2.dor.m3",             "the glass cabinet",               "Drag the glass onto the scale in the glass cabinet, then take the seeds."),
    take(22,             "f3",  "dor4.dor.tap",            "the tap on the floor",            "Pick up the tap lying on the attic floor."),
    take(13,             "f2",  "dor3.dor.m4",             "the dry pipe",                    "Look at the dry pipe and take the pouch from its shelf."),
    use(22,              "f2",  "dor3.dor.m4",             "the dry pipe",                    "Drag the tap onto the dry pipe."),
    take(12,             "f2",  "dor3.dor.m4",             "the shelf by the dry pipe",       "Take the flower pot the water lifted."),
    use(13,              "main", "dor1.dor.m2",            "the cabinet's round socket",      "Drag the pouch onto the cabinet's round socket."),
    use(12,              "f3",  "dor4.dor.m4",             "the chest",                       "Drag the flower pot onto the chest's scale pan."),
    take(18,             "f3",  "dor4.dor.m4",             "the chest",                       "Take the flask from the open chest."),
    piece(M::injuct2,    "f3",  "dor4.dor.m4",             "the chest",                       "Take the symbol piece from the open chest."),
    piece(M::round3,     "f3",  "dor4.dor.m3",             "the red box",                     "Take the round piece from the shelf by the red box."),
    take(15,             "f3",  "dor4.dor.m1",             "the wall box of discs",           "Turn each of the four discs upright, then take what the wall box holds."),
    take(35,             "f3",  "dor4.dor.m1",             "the wall box of discs",           "Take the bowl from the open wall box."),
    take(32,             kBar,  "pannals.content.md18",    "the flask in your bar",           "Examine the flask, tap it to pour it out, and take the jug."),
    use(32,              "f1",  "dor2.dor.m2",             "the stone basin",                 "Drag the jug onto the stone basin."),
    piece(M::round1,     "f1",  "dor2.dor.m2",             "the stone basin",                 "Look into the stone basin again and take the round piece."),
    take(36,             "f1",  "dor2.dor.m2",             "the stone basin",                 "Take the note from the stone basin."),
    flag(M::hint4,       "f1",  "dor2.dor.m5",             "the painting",                    "Look closely at the painting."),
    flag(M::hint3,       kBar,  "pannals.content.md36",    "the second note in your bar",     "Tap the second note in your bar to read it."),
    take(8,              "f2",  "dor3.dor.m2",             "the plaque of shapes",            "Set the plaque's shapes as the painting and the note show them, then take the wrench."),
    take(33,             kBar,  "pannals.content.md8",     "the wrench in your bar",          "Examine the wrench, tap it to take it apart, and take the screwdriver."),
    piece(M::round2,     "f4",  "dor5.dor.m1",             "the number lock",                 "Set the number lock to 2 9 6, then take the round piece."),
    use(33,              "f4",  "dor5.dor.m2",             "the tool box",                    "Drag the screwdriver onto the tool box's panel."),
    use(15,              "f4",  "dor5.dor.m2",             "the tool box",                    "Drag the hammer onto the tool box's glass."),
    take(31,             "f4",  "dor5.dor.m2",             "the tool box",                    "Take the knife from the tool box."),
    take(25,             "f4",  "dor5.dor.block",          "the block on the floor",          "Pick up the block lying on the floor."),
    use(31,              "f3",  "dor4.dor.m3",             "the red box",                     "Drag the knife onto the red box's cord."),
    take(20,             "f3",  "dor4.dor.m3",             "the red box",                     "Take the flower from the red box."),
    use(20,              kBar,  "pannals.content.md25",    "the block in your bar",           "Examine the block, tap it to turn it over, and drag the flower onto it."),
    take(14,             "f2",  "dor3.dor.m5",             "the snake chest",                 "Open the snake chest with what the block shows, then take the game."),
    take(34,             kBar,  "pannals.content.md14",    "the game in your bar",            "Examine the game, tap it open and take the remote."),
    use(34,              "f3",  "dor4.dor.box",            "the receiver on the wall",        "Drag the remote onto the receiver on the attic wall."),
    take(4,              "main", "dor1.dor.m4",            "the wall niche",                  "Walk back to the sitting room: the wall niche has opened. Take the egg."),
    flag(M::round_hit,   "f3",  "dor4.dor.m2",             "the slot box",                    "Drag the round pieces onto the slot box, one at a time."),
    take(17,             "f3",  "dor4.dor.m2",             "the slot box",                    "Take the burner from the open slot box."),
    take(16,             "f3",  "dor4.dor.m2",             "the slot box",                    "Take the carved stone from the open slot box."),
    flag(M::hint2,       kBar,  "pannals.content.md16",    "the carved stone in your bar",    "Tap the carved stone in your bar to read it."),
    piece(M::injuct1,    "f1",  "dor2.dor.m4",             "the stone case",                  "Trace the stone's three paths on the stone case's boards, then take the symbol piece."),
    take(26,             kBar,  "pannals.content.md11",    "the octopus in your bar",         "Examine the octopus and drag a symbol piece onto it; take the crystal."),
    take(27,             kBar,  "pannals.content.md4",     "the egg in your bar",             "Examine the egg and drag a symbol piece onto it; take the crystal."),
    take(41,             "f4",  "dor5.dor.m3",             "the blue cabinet",                "Open the blue cabinet and what is inside it, then take the mirror from the bench."),
    take(40,             kBar,  "pannals.content.md41",    "the mirror in your bar",          "Examine the mirror and drag the blue crystal onto it; take the lens."),
    use(40,              "f4",  "dor5.dor.m3",             "the projector in the blue cabinet", "Drag the lens onto the projector in the blue cabinet and read what it shows."),
    take(7,              "f2",  "dor3.dor.m1",             "the green safe",                  "Set the green safe to the numbers the projector showed, then take the bottle."),
    take(28,             kBar,  "pannals.content.md7",     "the bottle in your bar",          "Examine the bottle, tap it open and take what it holds."),
    take(43,             kBar,  "pannals.content.md7",     "the bottle in your bar",          "Examine the bottle again and take the stopper."),
    take(42,             kBar,  "pannals.content.md35",    "the bowl in your bar",            "Examine the bowl and drag the seeds onto it; take the paste."),
    take(39,             "f4",  "dor5.dor.m3",             "the machine in the blue cabinet", "Drag the seven parts onto the machine on the bench: both tubes, the little pot, the burner, both crystals and the paste. Then take the bot."),
    take(38,             kBar,  "pannals.content.md39",    "the bot in your bar",             "Examine the bot and drag the stopper onto it; take the green bottle."),
    use(30,              "f4",  "dor5.dor.m4",             "the door out",                    "Drag the box onto the socket of the door out."),
    use(38,              "f4",  "dor5.dor.m4",             "the door's lock",                 "Open the door's close-up and drag the green bottle onto its lock."),
  };
  // clang-format on
  return rows;
}

bool done(const Step& s) {
  switch (s.kind) {
    case K::Take: {
      const ledger::Item* i = itemRow(s.item);
      return i && *i->taken;
    }
    case K::Use: {
      const ledger::Item* i = itemRow(s.item);
      return i && std::all_of(i->usedWhen.begin(), i->usedWhen.end(), [](const bool* f) { return *f; });
    }
    case K::Flag:
      return *s.flag;
    case K::Piece:
      return *s.piece == 1;
  }
  return false;
}

const Step* next() {
  if (M::done5) return nullptr;
  for (const Step& s : steps()) {
    if (!done(s)) return &s;
  }
  return nullptr;
}

std::string text(const Step& s, int stage, const std::string& here) {
  if (stage <= 1) {
    if (!s.room) return "Look closely at what you carry.";
    return "Look around " + std::string(roomName(s.room)) + wayTo(s.room, here) + ".";
  }
  if (stage == 2) {
    std::string where = s.room ? std::string(" in ") + roomName(s.room) : "";
    return "Try " + std::string(s.thing) + where + ".";
  }
  return s.action;
}

}  // namespace velmora::tips
