/*
 * Draws two pieces of the room that change by frame: the panels of the stone case and a wall
 * clock. The case's spec hands the state prop a solved test, one reward and a drawing function,
 * all of which read or follow the shared `MyVar` state. The clock keeps no state of its own and
 * works out its pendulum from the frame number alone.
 */
#include "rooms/f1/f1_props.h"

#include <cmath>
#include <numbers>

#include "rooms/content.h"
#include "art/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

// ---- m4: the stone case ----
const Rect kCase = Rect::of(480, 300, 160, 82);

// These are room coordinates, and `kCase` repeats the rectangle that `caseInRoom` draws in the
// room file. Change both together, or the panels slide off the case.
void caseArt(rt::Drawing& d, int frame) {
  for (int i = 0; i < 3; ++i) {
    const Rect panel = Rect::of(kCase.x + 12 + i * 50, kCase.y + 12, 40, 56);
    if (frame == 1) {
      d.roundRect(panel, 4, Color::rgb(0x7d766b));
      continue;
    }
    // Solved: each panel lit with its traced line.
    d.roundRect(panel, 4, Color::rgb(0x5c564d), rt::Stroke{Color::rgb(0xffd43b, 0.8), 1.5});
    d.line({{panel.x + 8, panel.y + 44}, {panel.x + 20, panel.y + 12}, {panel.x + 32, panel.y + 44}},
           rt::Stroke{Color::rgb(0xffd43b), 2});
  }
  // The hollow belongs to frame 2 alone. Its centre (560, 340) lies just under the reward's spot
  // (560, 338), so the piece appears to sit in it.
  if (frame == 2) d.ellipse({kCase.x + 80, kCase.y + 40}, 20, 14, Color::rgb(0x2b2723), rt::Stroke{Color::rgb(0x4a443d), 1.5});
}

PropSpec caseSpec() {
  return {.solved = [] { return MyVar::done; },
          .rewards = {{"injuct1", 10, 30, {kCase.x + 80, kCase.y + 38}, [] { return MyVar::injuct1 == 1; }}},
          .art = caseArt};
}

}  // namespace

F1StoneCaseProp::F1StoneCaseProp() : StateProp(caseSpec()) {}

// ---- F1TimedClip ----

F1TimedClip::F1TimedClip() : Clip(rt::Timeline{.frames = kRest}) {
  // The clock is decoration, so neither it nor its children take pointer input.
  mouseEnabled = false;
  mouseChildren = false;
}

void F1TimedClip::setup() {
  addFrameScript(1, [this] { stop(); });
  rooms::addTimedSpan(*this, {.lock = 2, .release = kRelease, .rest = kRest});
}

void F1TimedClip::drawFrame(int frame, rt::Drawing& d) {
  // A long-case wall clock; the pendulum hangs straight at rest and swings
  // through one arc over the animated frames.
  const Color wood = Color::rgb(0x6b4226), dark = Color::rgb(0x3b2a18);
  d.roundRect(Rect::of(-26, -30, 52, 120), 8, wood, rt::Stroke{dark, 2});
  d.circle({0, 0}, 20, Color::rgb(0xf1ead8), rt::Stroke{art::kGold, 2});
  d.line({{0, 0}, {0, -13}}, rt::Stroke{dark, 2});
  d.line({{0, 0}, {9, 4}}, rt::Stroke{dark, 2});
  d.rect(Rect::of(-16, 28, 32, 54), Color::rgb(0x241a12));
  const double t = rooms::progress(frame, 2, kRelease);
  // One full sine period: the angle is 0.35 at t = 0.25, -0.35 at t = 0.75 and back to 0 at the
  // end, so the swing joins the rest pose without a jump.
  const double angle = frame == 1 ? 0 : 0.35 * std::sin(t * 2 * std::numbers::pi);
  // The sideways travel is cut to 0.3. At the widest angle the bob moves about 4 instead of 14,
  // which keeps its radius of 6 inside the window that ends at 16.
  const Point bob{40 * std::sin(angle) * 0.3, 30 + 40 * std::cos(angle)};
  d.line({{0, 30}, bob}, rt::Stroke{art::kGold, 1.5});
  d.circle(bob, 6, art::kGold, rt::Stroke{dark, 1});
}

}  // namespace velmora
