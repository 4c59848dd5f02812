#include "inventory/examine_panel.h"

#include "inventory/item_art.h"
#include "inventory/items.h"
#include "shell/ads.h"
#include "shell/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {

const Rect kSheet = Rect::of(-208, -174, 416, 348);
constexpr double kPictureY = -14;
constexpr double kPictureSize = 210;
constexpr double kDropHalf = 72;  // half the side of a panel drop area

// The frames that carry a drop box; the mirror's (15) checks item 26.
constexpr int kBoxFrames[] = {3, 4, 5, 7, 12, 15};
constexpr int kMirrorFrame = 15;

rt::Timeline panelTimeline() {
  rt::Timeline t;
  t.frames = ExaminePanel::kFrames;
  for (int f : kBoxFrames) {
    const bool mirror = f == kMirrorFrame;
    t.place("box", [mirror] { return rt::ClipPtr(rt::Clip::create<PanelDropBox>(mirror)); }, f, f,
            {.x = 0, .y = kPictureY});
  }
  t.place<PanelCloseButton>("btn", 1, ExaminePanel::kFrames, {.x = kSheet.right() - 26, .y = kSheet.y + 26});
  return t;
}

rt::Timeline boxTimeline() {
  rt::Timeline t;
  t.frames = PanelDropBox::kFrames;
  t.label(PanelDropBox::kFrames, "a3");
  t.place<PanelDropArea>("hit", 1, PanelDropBox::kFrames);
  return t;
}

}  // namespace

ExaminePanel::ExaminePanel() : Clip(panelTimeline()) {}

void ExaminePanel::setup() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(11, [] { MyVar::hint1 = true; });
  addFrameScript(13, [] { MyVar::hint2 = true; });
  addFrameScript(14, [] { MyVar::hint3 = true; });
}

void ExaminePanel::drawFrame(int frame, rt::Drawing& d) {
  art::paperPanel(d, kSheet);
  const int id = itemOfExamineFrame(frame);
  if (id == 0) return;
  d.circle({0, kPictureY}, kPictureSize * 0.5, Color::rgb(0xe8dcc0));
  art::item(d, id, kPictureSize, {0, kPictureY});
  d.text(itemInfo(id).caption, Rect::of(kSheet.x, kSheet.bottom() - 44, kSheet.w, 30), 24, art::kInk,
         rt::TextAlign::Center, true);
}

void PanelCloseButton::drawFrame(int, rt::Drawing& d) {
  d.circle({0, 0}, 19, art::kDanger, rt::Stroke{Color::rgb(0x7a1616), 2});
  d.line({{-7, -7}, {7, 7}}, rt::Stroke{art::kSnow, 4});
  d.line({{7, -7}, {-7, 7}}, rt::Stroke{art::kSnow, 4});
}

void PanelDropArea::drawFrame(int, rt::Drawing& d) {
  d.rect(Rect::of(-kDropHalf, -kDropHalf, 2 * kDropHalf, 2 * kDropHalf), Color::rgb(0xffffff, 0.04));
}

PanelDropBox::PanelDropBox(bool checksUsi) : Clip(boxTimeline()), checksUsi_(checksUsi) {}

void PanelDropBox::setup() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(3, [this] {
    if (Ads* ads = adsOf(*this)) ads->DisabledFunc();
  });
  addFrameScript(5, [this] {
    Ads* ads = adsOf(*this);
    if (!ads) return;
    ads->EnabledFunc();
    if (checksUsi_) ads->usifun();
  });
  addFrameScript(kFrames, [this] { stop(); });
}

// Waiting: a dashed frame around the item that asks for something to be
// dropped on it. Playing: a growing glow. At rest: a golden ring.
void PanelDropBox::drawFrame(int frame, rt::Drawing& d) {
  const double h = kDropHalf;
  if (frame == 1 || frame == 2) {
    const Color dash = Color::rgb(0x8a6d3b, 0.9);
    for (int i = 0; i < 6; ++i) {
      double a = -h + i * (2 * h / 6), b = a + h / 4;
      d.line({{a, -h}, {b, -h}}, rt::Stroke{dash, 3});
      d.line({{a, h}, {b, h}}, rt::Stroke{dash, 3});
      d.line({{-h, a}, {-h, b}}, rt::Stroke{dash, 3});
      d.line({{h, a}, {h, b}}, rt::Stroke{dash, 3});
    }
  } else if (frame < kFrames) {
    d.circle({0, 0}, h * (0.6 + 0.15 * frame), Color::rgb(0xfff3bf, 0.35));
  } else {
    d.circle({0, 0}, h * 1.1, std::nullopt, rt::Stroke{art::kGold, 5});
  }
}

}  // namespace velmora
