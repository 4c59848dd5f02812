#include "rooms/clues.h"

#include <string>

#include "art/art.h"
#include "rooms/f1/trace_board.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/main/main_contents.h"
#include "rooms/root_calls.h"

namespace velmora::rooms {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

const Color kInk = Color::rgb(0x1f1a17);

// A sheet of paper, a little askew, `w` by `h` round `c`.
void sheet(rt::Drawing& d, Point c, double w, double h, Color paper) {
  const double x = w / 2, y = h / 2;
  d.polygon({{c.x - x, c.y - y}, {c.x + x + 4, c.y - y + 5}, {c.x + x, c.y + y}, {c.x - x - 4, c.y + y - 5}}, paper,
            rt::Stroke{kInk, 2.5});
}

// The dial safe's note: its numbers in red, as its dials show them.
void firstNote(rt::Drawing& d, double s, Point at) {
  sheet(d, at, 136 * s, 170 * s, Color::rgb(0xffffff));
  for (int i = 0; i < 4; ++i) {
    const double y = at.y - 46 * s + 30 * s * i;
    d.line({{at.x - 58 * s, y}, {at.x + 58 * s, y + 3 * s}}, rt::Stroke{Color::rgb(0xa5d8ff), 1.5 * s});
  }
  const std::vector<int>& code = mainDialSpec().targets;
  std::string top, bottom;
  for (std::size_t i = 0; i < code.size(); ++i) {
    std::string& line = i < 3 ? top : bottom;
    if (!line.empty()) line += ' ';
    line += std::to_string(code[i]);
  }
  const Color red = Color::rgb(0xe03131);
  d.text(top, Rect::of(at.x - 66 * s, at.y - 64 * s, 132 * s, 44 * s), 32 * s, red, rt::TextAlign::Center, true);
  d.text(bottom, Rect::of(at.x - 66 * s, at.y - 6 * s, 132 * s, 44 * s), 32 * s, red, rt::TextAlign::Center, true);
}

// The shape plaque's note: the plaque's three faces, only the middle one
// filled in; the painting gives the others.
void shapeNote(rt::Drawing& d, double s, Point at) {
  sheet(d, at, 150 * s, 120 * s, Color::rgb(0xfdf6e3));
  drawCode(d, f2ShapeSpec(), {at.x, at.y - 12 * s}, 20 * s, 48 * s, kShapeNoteGives);
  d.line({{at.x - 48 * s, at.y + 30 * s}, {at.x + 30 * s, at.y + 30 * s}}, rt::Stroke{Color::rgb(0x868e96), 2 * s});
  d.line({{at.x - 48 * s, at.y + 42 * s}, {at.x + 10 * s, at.y + 42 * s}}, rt::Stroke{Color::rgb(0x868e96), 2 * s});
}

// The carved stone: the three boards' paths, each on its own panel over
// its twelve points with its start marked, the board's numeral above.
void carvedStone(rt::Drawing& d, double s, Point at) {
  d.polygon({{at.x - 100 * s, at.y - 60 * s}, {at.x - 70 * s, at.y - 88 * s}, {at.x + 70 * s, at.y - 88 * s},
             {at.x + 100 * s, at.y - 60 * s}, {at.x + 100 * s, at.y + 60 * s}, {at.x + 70 * s, at.y + 88 * s},
             {at.x - 70 * s, at.y + 88 * s}, {at.x - 100 * s, at.y + 60 * s}},
            Color::rgb(0xa8b0bd), rt::Stroke{kInk, 3 * s});
  static const char* const kNumerals[] = {"I", "II", "III"};
  for (int board = 1; board <= 3; ++board) {
    const double x = at.x + (board - 2) * 64 * s;
    d.roundRect(Rect::of(x - 30 * s, at.y - 76 * s, 60 * s, 132 * s), 8 * s, Color::rgb(0xd5dae1),
                rt::Stroke{Color::rgb(0x5f6b7a), 1.5 * s});
    d.text(kNumerals[board - 1], Rect::of(x - 20 * s, at.y - 74 * s, 40 * s, 22 * s), 17 * s, kInk,
           rt::TextAlign::Center, true);
    const Point origin{x, at.y - 66 * s};
    const double k = 0.46 * s;
    drawTracePattern(d, board, origin, k);
    // Where the stroke starts, ringed: a path is traced in its own order.
    const Point start = trace::pointAt(trace::solution(board).front());
    d.circle({origin.x + start.x * k, origin.y + start.y * k}, 8 * s, std::nullopt,
             rt::Stroke{Color::rgb(0xd6336c), 2 * s});
  }
}

}  // namespace

void drawCode(rt::Drawing& d, const DialLockSpec& spec, Point c, double r, double step, DialMask shown, bool marks) {
  const double n = static_cast<double>(spec.targets.size());
  for (std::size_t i = 0; i < spec.targets.size(); ++i) {
    const Point at{c.x + (static_cast<double>(i) - (n - 1) / 2) * step, c.y};
    const bool given = (shown >> i) & 1u;
    // A window the clue leaves blank is paler, its "?" dark enough to read.
    d.circle(at, r, given ? Color::rgb(0xf1ead8) : Color::rgb(0xdcd6c8), rt::Stroke{Color::rgb(0x3b3f48), r * 0.1});
    if (given && spec.picture) {
      spec.picture(d, spec.targets[i], at, r * 0.66);
    } else if (marks) {
      d.text("?", Rect::of(at.x - r, at.y - r * 0.62, 2 * r, 1.3 * r), r * 1.05, Color::rgb(0x495057),
             rt::TextAlign::Center, true);
    }
  }
}

bool drawClueItem(rt::Drawing& d, int id, double size, Point at) {
  // Designed for a 210-pixel square, the examine panel's picture.
  const double s = size / 210;
  switch (id) {
    case kFirstCluePaper:
      firstNote(d, s, at);
      return true;
    case kSecondCluePaper:
      shapeNote(d, s, at);
      return true;
    case kStone:
      carvedStone(d, s, at);
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::rooms
