// The paths the game's tables write as strings, resolved in the whole game:
// every drop row's drop area, the clips its checks and its steps name, and
// every tip's glow target. Each is looked up in the state where the row's
// conditions hold (its scene entered, its frame checks gone to, its flags
// set), and must be a clip of the class the row is written for.
#include <gtest/gtest.h>

#include <map>

#include "row_state.h"
#include "inventory/tips.h"
#include "rooms/hotspot.h"
#include "rooms/zoom_view.h"
#include "state/my_var.h"

namespace velmora::test {
namespace {

using drop::Check;
using drop::Row;
using drop::Step;

// The class of the target that takes each row's drop (the clip holding its
// drop area), by row, as the rooms and the panel contents are written.
const std::map<int, std::string>& targetClasses() {
  static const std::map<int, std::string> classes = {
      {1, "MainPuchiBox"},       {2, "F1GlassBox"},          {3, "F1LiquidBox"},     {4, "F2GlassBox"},
      {5, "F2GlassBox"},         {6, "F2PotBox"},            {7, "F3RemoteReceiver"}, {8, "F3RoundSlotBox"},
      {9, "F3RoundSlotBox"},     {10, "F3RoundSlotBox"},     {11, "F3KnifeBox"},     {12, "F3PotBox"},
      {13, "F4ToolBox"},         {14, "F4ToolBox"},          {15, "F4Hotspot4"},     {16, "F4ExitLock"},
      {17, "F4MirrorTarget"},    {18, "F4Assembly"},         {19, "F4Assembly"},     {20, "F4Assembly"},
      {21, "F4Assembly"},        {22, "F4Assembly"},         {23, "F4Assembly"},     {24, "F4Assembly"},
      {25, "BlockExamineView"},  {26, "OctobusExamineView"}, {27, "EggExamineView"}, {28, "BotExamineView"},
      {29, "BowlExamineView"},   {30, "MirrorExamineView"},
  };
  return classes;
}

// "dorN.dor.mK": a hotspot of a room view.
bool namesAHotspot(const std::string& path) {
  const auto dot = path.rfind('.');
  const std::string last = path.substr(dot + 1);
  return path.rfind("dor", 0) == 0 && path.find(".dor.") == 4 && dot == 8 && last.size() == 2 && last[0] == 'm';
}

// The clip at `path`, which must be there; a hotspot path must name a hotspot.
rt::Clip* resolve(Game& g, const char* path, const char* what) {
  rt::Clip* c = g.at(path);
  EXPECT_NE(c, nullptr) << what << " " << path << " names no clip";
  if (c && namesAHotspot(path)) {
    EXPECT_NE(dynamic_cast<Hotspot*>(c), nullptr) << what << " " << path << " is a " << c->className() << ", no hotspot";
  }
  return c;
}

void expectFrame(const rt::Clip* c, const char* path, int frame, const char* label) {
  if (!c) return;
  if (label) {
    EXPECT_NE(c->timeline().frameOf(label), 0) << path << " has no label \"" << label << "\"";
  } else {
    EXPECT_TRUE(frame >= 1 && frame <= c->totalFrames()) << path << " has no frame " << frame;
  }
}

TEST(TablePaths, EveryDropRowsPathsResolveToTheClipsItIsWrittenFor) {
  ASSERT_EQ(targetClasses().size(), drop::table().size());
  for (const Row& row : drop::table()) {
    SCOPED_TRACE("row " + std::to_string(row.number));
    MyVar::reset_fun();
    Game g;
    g.toFirstScene();
    enterRowState(g, row);
    for (const Check& k : row.checks) {
      if (!k.path) continue;
      expectFrame(resolve(g, k.path, "check"), k.path, k.frame, k.kind == Check::Kind::Label ? k.label : nullptr);
    }
    rt::Clip* area = resolve(g, row.area, "drop area");
    if (!area) continue;
    EXPECT_NE(dynamic_cast<DropArea*>(area), nullptr) << row.area << " is a " << area->className();
    ASSERT_NE(area->parent(), nullptr);
    EXPECT_EQ(area->parent()->className(), targetClasses().at(row.number)) << row.area;
    for (const auto* steps : {&row.effect, &row.then}) {
      for (const Step& s : *steps) {
        if (!s.path) continue;
        rt::Clip* c = resolve(g, s.path, "step");
        if (s.kind == Step::Kind::Play || s.kind == Step::Kind::PlayLabel) {
          expectFrame(c, s.path, s.frame, s.kind == Step::Kind::PlayLabel ? s.label : nullptr);
        }
      }
    }
    // The row matches a release of its item over the middle of its area.
    rt::Clip* proxy = g.at("called");
    const rt::Point mid = area->stageBounds().centre();
    proxy->x = mid.x;
    proxy->y = mid.y;
    proxy->gotoAndStop(row.item);
    EXPECT_TRUE(drop::holds(g.ads(), row, row.item));
  }
}

// Every tip's glow target is there when its room is shown, or in the bar.
TEST(TablePaths, EveryTipsGlowTargetResolvesInItsRoomOrInTheBar) {
  for (const tips::Step& s : tips::steps()) {
    SCOPED_TRACE(s.target);
    MyVar::reset_fun();
    Game g;
    g.toFirstScene();
    if (s.room) {
      g.ads().gotoAndStop(std::string(s.room) == "main" ? "f1" : "main");
      g.ads().gotoAndStop(s.room);
    } else {
      EXPECT_EQ(std::string(s.target).rfind("pannals.content.md", 0), 0u) << "a bar tip glows a bar item";
    }
    resolve(g, s.target, "glow target");
  }
  MyVar::reset_fun();
}

}  // namespace
}  // namespace velmora::test
