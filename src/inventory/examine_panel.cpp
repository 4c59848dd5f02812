/*
 * Builds the examine panel's timeline from one table of content clips and paints the sheet behind
 * them. The constructor hands that timeline to Clip, setup() attaches the frame scripts, and
 * drawFrame() turns the frame number into an item id through itemOfExamineFrame(), from which the
 * picture and caption follow. A frame is drawn in one of two ways: its content clip shows the
 * item, or drawFrame() paints a still itself. Frame numbers here therefore have to agree with the
 * examine table in items.cpp.
 */
#include "inventory/examine_panel.h"

#include <vector>

#include "art/item_art.h"
#include "inventory/items.h"
#include "inventory/panel_contents.h"
#include "rooms/clues.h"
#include "runtime/words.h"
#include "art/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {

// Centred on the clip's origin: x runs from -208 to 208 and y from -174 to 174, so the picture,
// caption and close button are all placed from the middle of the sheet.
const Rect kSheet = Rect::of(-208, -174, 416, 348);
// Slightly above the middle, to leave room for the caption: a picture of size 210 reaches from y
// -119 to 91, and the caption band starts at 130.
constexpr double kPictureY = -14;
constexpr double kPictureSize = 210;

// The content clip of each item frame, with its instance name.
struct Content {
  int frame;
  const char* name;
  rt::ClipFactory make;
};
const std::vector<Content>& contents() {
  static const std::vector<Content> list = {
      {2, "holder", rt::factoryOf<GasFillHolder>()},       {3, "box", rt::factoryOf<BlockExamineView>()},
      {4, "box", rt::factoryOf<OctobusExamineView>()},     {5, "box", rt::factoryOf<EggExamineView>()},
      {6, "view", rt::factoryOf<BottleExamineView>()},     {7, "box", rt::factoryOf<BotExamineView>()},
      {8, "view", rt::factoryOf<Bottle1ExamineView>()},    {9, "view", rt::factoryOf<Tool1ExamineView>()},
      {10, "view", rt::factoryOf<GameExamineView>()},      {12, "box", rt::factoryOf<BowlExamineView>()},
      {15, "box", rt::factoryOf<MirrorExamineView>()},
  };
  return list;
}

// False for 11, 13 and 14, the item frames that drawFrame() must paint itself. Adding a row to
// contents() also turns the still off for that frame.
bool hasContent(int frame) {
  for (const Content& c : contents()) {
    if (c.frame == frame) return true;
  }
  return false;
}

rt::Timeline panelTimeline() {
  rt::Timeline t;
  t.frames = ExaminePanel::kFrames;
  // First and last frame are the same, so each clip lives on one frame only. That is what lets
  // several rows share the name `box` or `view` without two of them standing together.
  for (const Content& c : contents()) t.place(c.name, c.make, c.frame, c.frame, {.x = 0, .y = kPictureY});
  t.place<PanelCloseButton>("btn", 1, ExaminePanel::kFrames, {.x = kSheet.right() - 26, .y = kSheet.y + 26});
  return t;
}

}  // namespace

ExaminePanel::ExaminePanel() : Clip(panelTimeline()) {}

void ExaminePanel::setup() {
  // Holds the closed panel; a playhead running on from here would pass the clue frames and set
  // their flags without the player having opened them.
  addFrameScript(1, [this] { stop(); });
  // The three clue frames belong to items 37, 16 and 36, in the order of the scripts. The flags
  // are only ever raised here, so looking at a clue again changes nothing.
  addFrameScript(11, [] { MyVar::hint1 = true; });
  addFrameScript(13, [] { MyVar::hint2 = true; });
  addFrameScript(14, [] { MyVar::hint3 = true; });
}

void ExaminePanel::drawFrame(int frame, rt::Drawing& d) {
  art::paperPanel(d, kSheet);
  const int id = itemOfExamineFrame(frame);
  // Frame 1 has no item, so it gets the bare sheet without picture or caption.
  if (id == 0) return;
  // A content clip draws its own item; the clue frames show theirs still.
  if (!hasContent(frame)) {
    d.circle({0, kPictureY}, kPictureSize * 0.5, Color::rgb(0xe8dcc0));
    // The clue drawing is tried first; when it returns false, the ordinary item picture is drawn
    // at the same size and place.
    if (!rooms::drawClueItem(d, id, kPictureSize, {0, kPictureY})) art::item(d, id, kPictureSize, {0, kPictureY});
  }
  // The table stores a catalog key, so the text is looked up at each draw. The band runs from y
  // 130 to 160 across the full width of the sheet.
  d.text(rt::tr(itemInfo(id).caption), Rect::of(kSheet.x, kSheet.bottom() - 44, kSheet.w, 30), 24, art::kInk,
         rt::TextAlign::Center, true);
}

// Draws around its own origin, as panelTimeline() sets its place: (182, -148), which leaves 7
// units between the disc of radius 19 and the sheet's edges.
void PanelCloseButton::drawFrame(int, rt::Drawing& d) {
  d.circle({0, 0}, 19, art::kDanger, rt::Stroke{Color::rgb(0x7a1616), 2});
  d.line({{-7, -7}, {7, 7}}, rt::Stroke{art::kSnow, 4});
  d.line({{7, -7}, {-7, 7}}, rt::Stroke{art::kSnow, 4});
}

}  // namespace velmora
