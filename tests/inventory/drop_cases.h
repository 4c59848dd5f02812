#pragma once
// The drop table as the tests know it, written out again from the game's
// design rather than read from the code: for each row the item, the place,
// the drop area, the further conditions, and what the row does. A fixture
// builder makes every condition hold, with stand-in clips for the targets.
#include <string>
#include <vector>

#include "inventory_fixture.h"
#include "state/my_var.h"

namespace velmora::test {

struct Cond {
  enum Kind { Frame, Label, FlagOn, FlagOff } kind;
  std::string what;  // a clip path (Frame, Label) or a MyVar flag
  int frame = 0;
  std::string label;
};
inline Cond frameIs(std::string path, int f) { return {Cond::Frame, std::move(path), f}; }
inline Cond labelIs(std::string path, std::string l) { return {Cond::Label, std::move(path), 0, std::move(l)}; }
inline Cond flagOn(std::string f) { return {Cond::FlagOn, std::move(f)}; }
inline Cond flagOff(std::string f) { return {Cond::FlagOff, std::move(f)}; }

enum class End { UseUp, HandOver, Return };

struct RowCase {
  int row;
  int item;
  std::string scene;  // empty for a panel row
  int panelFrame;     // 0 for a room row
  std::string area;
  std::vector<Cond> conds;
  std::vector<std::string> given;  // flags set only so that an earlier row does not win
  // What the row does.
  std::string flag;    // the flag it sets, if any
  std::string target;  // the clip it plays, if any ...
  int frame = 0;       // ... from this frame
  std::string label;   // ... or this label
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
  End end = End::UseUp;
  bool unlocks = false;  // the row releases the input lock itself
  bool stackGoes = false;  // the counted stack leaves the bar (its last socket filled)
};


namespace detail {

inline void setFlag(const std::string& name, bool on) {
  std::string error;
  ASSERT_TRUE(MyVar::set(name, on, error)) << error;
}

}  // namespace detail

inline const std::vector<RowCase>& rowCases() {
  const std::string m2 = "dor1.dor.m2", f1m2 = "dor2.dor.m2", f1m3 = "dor2.dor.m3", f2m3 = "dor3.dor.m3",
                    f2m4 = "dor3.dor.m4", f3 = "dor4.dor", f3m2 = "dor4.dor.m2", f3m3 = "dor4.dor.m3",
                    f3m4 = "dor4.dor.m4", f4m2 = "dor5.dor.m2", f4m3 = "dor5.dor.m3", f4m4 = "dor5.dor.m4";
  const auto openBox = [](const std::string& hotspot) {
    return std::vector<Cond>{frameIs(hotspot, 2), frameIs(hotspot + ".box", 1)};
  };
  const auto assembly = std::vector<Cond>{frameIs(f4m3, 4), frameIs(f4m3 + ".box", 1)};
  const auto with = [](std::vector<Cond> a, std::vector<Cond> b) {
    a.insert(a.begin(), b.begin(), b.end());
    return a;
  };
  using E = End;
  // clang-format off
  static const std::vector<RowCase> cases = {
    {1,  13, "main", 0, m2 + ".box.hit",   openBox(m2),                                        {}, "puchi_hit",   m2 + ".box", 2},
    {2,  2,  "f1",   0, f1m3 + ".box.hit", with(openBox(f1m3), {flagOff("glass1_hit")}),       {}, "",            f1m3 + ".box", 2, "", {}, {}, E::HandOver},
    {3,  32, "f1",   0, f1m2 + ".box.hit", openBox(f1m2),                                      {}, "liquid_hit",  f1m2 + ".box", 2},
    {4,  2,  "f2",   0, f2m3 + ".box.hit", with(openBox(f2m3), {flagOff("glass2_hit"), flagOn("click5")}), {}, "", f2m3 + ".box", 2, "", {}, {}, E::HandOver},
    {5,  2,  "f2",   0, f2m3 + ".box.hit", with(openBox(f2m3), {flagOff("glass3_hit"), flagOn("click6")}), {}, "", f2m3 + ".box", 0, "a4", {}, {}, E::HandOver},
    {6,  22, "f2",   0, f2m4 + ".box.hit", openBox(f2m4),                                      {}, "pot_hit",     f2m4 + ".box", 2},
    {7,  34, "f3",   0, f3 + ".box.hit",   {frameIs(f3 + ".box", 1), flagOff("HitClip")},      {}, "remote_hit",  f3 + ".box", 2},
    {8,  9,  "f3",   0, f3m2 + ".box.hit", with(openBox(f3m2), {flagOff("round1_hit")}),       {}, "round1_hit", "", 0, "", {f3m2 + ".box.d1"}, {}, E::Return},
    {9,  9,  "f3",   0, f3m2 + ".box.hit", with(openBox(f3m2), {flagOff("round2_hit")}),       {"round1_hit"}, "round2_hit", "", 0, "", {f3m2 + ".box.d2"}, {}, E::Return},
    {10, 9,  "f3",   0, f3m2 + ".box.hit", with(openBox(f3m2), {flagOff("round3_hit")}),       {"round1_hit", "round2_hit"}, "round3_hit", "", 0, "", {f3m2 + ".box.d3"}, {}, E::Return, false, true},
    {11, 31, "f3",   0, f3m3 + ".box.hit", openBox(f3m3),                                      {}, "knife_hit",   f3m3 + ".box", 2},
    {12, 12, "f3",   0, f3m4 + ".box.hit", openBox(f3m4),                                      {}, "pot1_hit",    f3m4 + ".box", 2},
    {13, 33, "f4",   0, f4m2 + ".box.hit", openBox(f4m2),                                      {}, "tool_hit",    f4m2 + ".box", 2},
    {14, 15, "f4",   0, f4m2 + ".box.hit", {frameIs(f4m2, 2), labelIs(f4m2 + ".box", "a3")},   {}, "hammer_hit",  f4m2 + ".box", 0, "a4"},
    {15, 30, "f4",   0, f4m4 + ".hit",     {flagOn("bot_taken"), frameIs(f4m4, 1), flagOff("HitClip")}, {}, "box_hit", "", 0, "", {f4m4 + ".box"}, {f4m4 + ".ss"}, E::UseUp, true},
    {16, 38, "f4",   0, f4m4 + ".box.hit", openBox(f4m4),                                      {}, "green_hit",   f4m4 + ".box", 2},
    {17, 40, "f4",   0, f4m3 + ".box.hit", {frameIs(f4m3, 3), frameIs(f4m3 + ".box", 2)},      {}, "mirror_hit",  f4m3 + ".box", 3},
    {18, 3,  "f4",   0, f4m3 + ".box.hit", assembly,                                           {}, "tupe1_hit",   "", 0, "", {f4m3 + ".box.tupe1"}, {}, E::UseUp, true},
    {19, 29, "f4",   0, f4m3 + ".box.hit", assembly,                                           {}, "tupe2_hit",   "", 0, "", {f4m3 + ".box.tupe2"}, {}, E::UseUp, true},
    {20, 28, "f4",   0, f4m3 + ".box.hit", assembly,                                           {}, "bot_hit",     "", 0, "", {f4m3 + ".box.bot"}, {}, E::UseUp, true},
    {21, 17, "f4",   0, f4m3 + ".box.hit", assembly,                                           {}, "gas_hit",     "", 0, "", {f4m3 + ".box.gas"}, {}, E::UseUp, true},
    // Row 22 hands over and then asks usifun at once, which returns the
    // item while blue_hit is not set.
    {22, 26, "f4",   0, f4m3 + ".box.hit", assembly,                                           {}, "usi1_hit",    f4m3 + ".box.d1", 2, "", {}, {}, E::Return},
    {23, 42, "f4",   0, f4m3 + ".box.hit", assembly,                                           {}, "usi2_hit",    f4m3 + ".box.d2", 2},
    {24, 27, "f4",   0, f4m3 + ".box.hit", assembly,                                           {}, "usi3_hit",    f4m3 + ".box.d3", 2},
    {25, 20, "",     3, "panel.box.hit",   {frameIs("panel.box", 2)},                          {}, "flower_hit",  "panel.box", 2},
    {26, 10, "",     4, "panel.box.hit",   {flagOff("injuct1_hit"), frameIs("panel.box", 1)},  {}, "injuct1_hit", "panel.box", 2, "", {}, {}, E::Return},
    {27, 10, "",     5, "panel.box.hit",   {flagOff("injuct2_hit"), frameIs("panel.box", 1)},  {}, "injuct2_hit", "panel.box", 2, "", {}, {}, E::Return},
    {28, 43, "",     7, "panel.box.hit",   {frameIs("panel.box", 1)},                          {}, "top_hit",     "panel.box", 2},
    {29, 5,  "",     12, "panel.box.hit",  {frameIs("panel.box", 1)},                          {}, "pasi_hit",    "panel.box", 2},
    {30, 26, "",     15, "panel.box.hit",  {frameIs("panel.box", 1)},                          {}, "blue_hit",    "panel.box", 2, "", {}, {}, E::HandOver},
  };
  // clang-format on
  return cases;
}

// A game on the row's scene (a panel row: "f2", with the panel open at its
// frame), every condition of the row holding, the targets in place, and
// the row's item held in slot 0 (a counted one with two pieces).
inline void buildFixture(InventoryGame& g, const RowCase& c) {
  if (c.panelFrame) {
    g.panel()->gotoAndStop(c.panelFrame);
    g.panel()->x = 440;
    g.panel()->y = 230;
    g.ads().DragClip = true;
  } else {
    g.build(c.area);
  }
  for (const Cond& k : c.conds) {
    switch (k.kind) {
      case Cond::Frame:
        g.build(k.what)->gotoAndStop(k.frame);
        break;
      case Cond::Label:
        g.build(k.what)->gotoAndStop(k.label);
        break;
      case Cond::FlagOn:
      case Cond::FlagOff:
        detail::setFlag(k.what, k.kind == Cond::FlagOn);
        break;
    }
  }
  for (const auto& f : c.given) detail::setFlag(f, true);
  for (const auto& p : c.shown) g.build(p)->visible = false;
  for (const auto& p : c.hidden) g.build(p)->visible = true;
  if (!c.target.empty()) g.build(c.target);
  if (c.item == 9) MyVar::RoundCount = 2;
  if (c.item == 10) MyVar::SymbolCount = 2;
  g.take(c.item);
}

// The stage centre of the row's drop area.
inline rt::Point areaCentre(InventoryGame& g, const RowCase& c) {
  rt::Clip* area = g.ads().find(c.area);
  EXPECT_NE(area, nullptr) << c.area;
  return area ? g.at(area) : rt::Point{};
}

// Puts the proxy on the drop area, showing the row's item, as a drag does.
inline void proxyOnArea(InventoryGame& g, const RowCase& c) {
  rt::Point p = areaCentre(g, c);
  g.proxy()->x = p.x;
  g.proxy()->y = p.y;
  g.proxy()->id = c.item;
  g.proxy()->gotoAndStop(c.item);
}

}  // namespace velmora::test
