// What a drop that does nothing answers in the room view. An item dropped
// on a thing whose close-up would take it is told to look closer first;
// dropped there while the close-up would refuse it too, or on a thing that
// does not open, it "Doesn't fit". Either way nothing changes: the item
// comes back and the close-up stays shut.
#include <algorithm>

#include "art/answers.h"
#include "drop_cases.h"
#include "inventory/items.h"
#include "rooms/room_view.h"

namespace velmora::test {
namespace {

constexpr const char* kLookCloser = "answer.look_closer";
constexpr const char* kDoesntFit = "answer.doesnt_fit";

bool held(InventoryGame& g, int id) {
  const IntList& a = g.ads().array;
  return std::find(a.begin(), a.end(), id) != a.end();
}

// The hotspot whose close-up holds a row's drop area ("dorN.dor.mK" of
// "dorN.dor.mK.box.hit"), or "" when the area is not inside a close-up.
std::string hotspotOf(const std::string& area) {
  const std::size_t first = area.find('.'), second = area.find('.', first + 1);
  const std::size_t third = area.find('.', second + 1);
  if (second == std::string::npos || third == std::string::npos || area[second + 1] != 'm') return "";
  return area.substr(0, third);
}

// Whether a row for `item` with its drop area at `area` would take it now,
// as far as the flags go (the close-up, opened, shows the rest).
bool flagsLetARowTake(int item, const std::string& area) {
  for (const RowCase& c : rowCases()) {
    if (c.item != item || c.area != area) continue;
    const bool all = std::all_of(c.conds.begin(), c.conds.end(), [](const Cond& k) {
      if (k.kind != Cond::FlagOn && k.kind != Cond::FlagOff) return true;
      return MyVar::get(k.what) == std::optional<state::Value>(k.kind == Cond::FlagOn);
    });
    if (all) return true;
  }
  return false;
}

// A game in the row's scene with every hotspot open to a tap, the row's
// flags holding (or, with `flagsHold` false, its first flag turned the
// other way), and its item held.
struct RoomDrop {
  InventoryGame g;
  rt::Clip* spot = nullptr;

  RoomDrop(const RowCase& c, bool flagsHold) : g(c.scene.c_str()) {
    MyVar::box_taken = true;
    bool turned = false;
    for (const Cond& k : c.conds) {
      if (k.kind != Cond::FlagOn && k.kind != Cond::FlagOff) continue;
      const bool on = (k.kind == Cond::FlagOn) != (!flagsHold && !turned);
      turned = true;
      detail::setFlag(k.what, on);
    }
    for (const auto& f : c.given) detail::setFlag(f, true);
    if (const CountedStack* stack = countedItem(c.item)) *stack->counter = 2;
    if (auto* view = dynamic_cast<RoomView*>(g.ads().find(c.area.substr(0, c.area.find('.')) + ".dor"))) {
      view->clipFun1();
    }
    spot = g.ads().find(hotspotOf(c.area));
    g.take(c.item);
  }
  // The answer on show, as its catalog key; "" when none is.
  std::string answer() {
    auto* word = g.ads().find("answers.word");
    auto* field = dynamic_cast<AnswerWord*>(word);
    return field && field->visible ? field->key() : "";
  }
};

// Every room row whose drop area is inside a close-up: the drop on the
// thing itself in the room view asks for its close-up, as long as a tap
// opens it there and the close-up would take the item.
TEST(DropAnswers, ADropOnAThingWhoseCloseUpTakesTheItemSaysLookCloser) {
  for (const RowCase& c : rowCases()) {
    if (c.scene.empty() || hotspotOf(c.area).empty()) continue;
    for (bool flagsHold : {true, false}) {
      const bool hasFlags = std::any_of(c.conds.begin(), c.conds.end(),
                                        [](const Cond& k) { return k.kind == Cond::FlagOn || k.kind == Cond::FlagOff; });
      if (!flagsHold && !hasFlags) continue;
      SCOPED_TRACE("row " + std::to_string(c.row) + (flagsHold ? "" : ", a flag of it not holding"));
      RoomDrop d(c, flagsHold);
      ASSERT_NE(d.spot, nullptr) << hotspotOf(c.area);
      ASSERT_EQ(d.spot->currentFrame(), 1) << "the room view shows it";
      if (d.g.ads().find(c.area)) continue;  // the area is in the room view: the row's own tests cover it
      const bool opens = d.spot->handCursor;
      const bool takes = flagsLetARowTake(c.item, c.area);
      if (flagsHold) {
        EXPECT_TRUE(takes);
      }
      const auto before = c.flag.empty() ? std::nullopt : MyVar::get(c.flag);
      d.g.dragTo(c.item, d.g.at(d.spot));
      EXPECT_EQ(d.answer(), opens && takes ? kLookCloser : kDoesntFit);
      EXPECT_EQ(d.spot->currentFrame(), 1) << "it stays shut";
      if (!c.flag.empty()) {
        EXPECT_EQ(MyVar::get(c.flag), before) << c.flag << " as it was";
      }
      d.g.wait(100);
      EXPECT_TRUE(held(d.g, c.item)) << "the item comes back";
      EXPECT_TRUE(d.g.item(c.item)->visible);
      EXPECT_FALSE(d.g.locked());
    }
  }
}

// The glass, full, on the tank of "f2": the case a player meets first.
TEST(DropAnswers, TheFullGlassOnTheTankInTheRoomAsksForItsCloseUp) {
  InventoryGame g("f2");
  MyVar::box_taken = true;
  MyVar::click5 = true;
  g.ads().find("dor3.dor")->gotoAndStop(1);
  if (auto* view = dynamic_cast<RoomView*>(g.ads().find("dor3.dor"))) view->clipFun1();
  g.take(2);
  rt::Clip* tank = g.ads().find("dor3.dor.m3");
  ASSERT_TRUE(tank->handCursor);
  g.dragTo(2, g.at(tank));
  auto* word = dynamic_cast<AnswerWord*>(g.ads().find("answers.word"));
  ASSERT_NE(word, nullptr);
  EXPECT_TRUE(word->visible);
  EXPECT_EQ(word->text(), "Look closer first");
  EXPECT_TRUE(MyVar::click5) << "the glass is still full";
  EXPECT_FALSE(MyVar::glass2_hit);
}

}  // namespace
}  // namespace velmora::test
